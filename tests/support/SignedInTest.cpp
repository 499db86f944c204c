#include "SignedInTest.h"

void SignedInTest::SetUp()
{
    DatabaseTest::SetUp();
    if (HasFatalFailure())
        return;
    signIn();
    if (HasFatalFailure())
        return;
    panel_ = new Panel;
    panel_->show();
}

void SignedInTest::TearDown()
{
    delete panel_.data();
    DatabaseTest::TearDown();
}
