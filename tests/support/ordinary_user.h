#pragma once

#include <QString>

#include <sys/types.h>

// Makes permission bits apply to the test as they do to the program's users.
// Root passes them by, and the continuous build runs as root: there the
// process takes an ordinary user's identity for as long as this lives, after
// handing that user the folder and everything in it; the saved root identity
// gives it back. Any other user is left as it is.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString &folder);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // False when the identity could not be taken; permission bits then mean
    // nothing to the test.
    bool IsSet() const { return m_set; }

private:
    bool m_wasRoot = false;
    bool m_set = false;
};
