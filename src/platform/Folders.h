#pragma once

#include <QString>
#include <memory>

namespace platform {

// The user's special folders.
class Folders {
public:
    virtual ~Folders() = default;

    virtual QString documents() const = 0;
    virtual QString pictures() const = 0;
    virtual QString desktop() const = 0;
    virtual QString home() const = 0;
    virtual QString applicationData() const = 0;
    // The user's private temporary folder (mode 0700, owned by the user, never a link),
    // created when missing. Empty text, with the reason in *error, when it cannot be had safely.
    virtual QString privateTemporary(QString* error = nullptr) const = 0;
};

Folders& folders();
std::unique_ptr<Folders> installFolders(std::unique_ptr<Folders> folders);

} // namespace platform
