#include "SignedInTest.h"

#include "app/SignIn.h"
#include "app/Variables.h"

void SignedInTest::SetUp()
{
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
    const std::optional<SignedInUser> user = SignIn::check(database(), QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(user.has_value());
    Variables::MedicoID = user->MedicoID;
    Variables::Usuario = user->Usuario;
    panel_ = new Panel;
    panel_->show();
}

void SignedInTest::TearDown()
{
    delete panel_.data();
    DatabaseTest::TearDown();
}
