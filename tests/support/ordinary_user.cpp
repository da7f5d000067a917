/*
 * Lets permission bits apply to a test: under root it first gives the folder tree to an
 * unprivileged identity, then drops the real and effective IDs while keeping root as the saved ID,
 * which the destructor restores.
 */
#include "ordinary_user.h"

#include <QDirIterator>
#include <QFile>

#include <unistd.h>

namespace {

// The "nobody" user of most systems; it needs no entry in the user list.
constexpr uid_t Nobody = 65534;

bool HandOver(const QString &folder, uid_t user)
{
    const auto give = [user](const QString &path) {
        // lchown changes the owner of links themselves, not of their targets; gid_t(-1) leaves the
        // group as it is.
        return lchown(QFile::encodeName(path).constData(), user, gid_t(-1)) == 0;
    };
    bool handed = give(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        handed = give(it.next()) && handed;
    return handed;
}

} // namespace

OrdinaryUser::OrdinaryUser(const QString &folder)
{
    if (geteuid() != 0) {
        m_set = true;
        return;
    }
    m_wasRoot = true;
    m_set = HandOver(folder, Nobody) && setresuid(Nobody, Nobody, 0) == 0;
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_wasRoot && setresuid(0, 0, 0) != 0)
        qFatal("could not take the root identity back");
}
