#pragma once

#include "database/CreationSchema.h"

#include <QString>

namespace DefaultAccount {

// The sign-in name and password a new database is created with.
struct Setting {
    QString user;
    QString password;
};

// SANVORA_DEFAULT_USER and SANVORA_DEFAULT_PASSWORD when set, else "admin" / "admin". Both
// settings leave the environment once read, so no program the application starts receives them.
Setting takeFromEnvironment();

// The account of `setting` with its password hashed; an empty hash when hashing failed.
CreationSchema::DefaultAccount hashed(const Setting& setting);

} // namespace DefaultAccount
