#pragma once

#include <QByteArray>

#include <optional>

// A secret handed to the application in its environment (the practice's key, the default
// account), taken out of it once read.
namespace EnvironmentSecret {

// The value of `name`, none when it is not set. The value's bytes are overwritten where they
// stand in the process's environment block before the setting is removed, so that neither a
// started program nor a reader of the process's environment (/proc/PID/environ) finds it.
std::optional<QByteArray> take(const char* name);

} // namespace EnvironmentSecret
