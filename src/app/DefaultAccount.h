#pragma once

#include "database/CreationSchema.h"

#include <QString>

namespace DefaultAccount {

// The account a new database is created with: SANVORA_DEFAULT_USER and
// SANVORA_DEFAULT_PASSWORD when set, else "admin" / "admin"; the password hashed.
// Empty password hash when hashing failed.
CreationSchema::DefaultAccount fromEnvironment();

} // namespace DefaultAccount
