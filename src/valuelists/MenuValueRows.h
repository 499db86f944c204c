#pragma once

#include <QString>

// The writes the two list editors share on `menu_valores`; each reports its own failure to the
// user ("DB Error: " / "Error: " and the database's message).
namespace MenuValueRows {

// A new entry of `category` with an empty name; the database gives its id.
void addEmpty(const QString& category);
// Stores `name` into the entry `id`; an entry that is gone stores nothing.
void rename(const QString& id, const QString& name);

} // namespace MenuValueRows
