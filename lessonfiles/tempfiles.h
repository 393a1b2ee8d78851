#pragma once
// Left-overs of interrupted rewrites. Every file the program rewrites is replaced
// through a complete new file written next to it, which the system names
// "<file name>.XXXXXX" (six random letters) until it takes the old file's place. A run
// killed in between leaves that file behind, and nothing else ever removes it.

#include <QString>

// Removes, in every user's folder tree below usersDir (hidden folders included, links
// to folders not followed), the regular files named exactly like such a new file of
// the program's own files: "<name>.wdu", ".wd1", ".wdo1" or ".wdo2" or "DataTends.dat",
// followed by "." and six letters. Only to be run while no other instance can write,
// that is at start with the instance lock held. Returns the number of files removed.
int Files_RemoveStaleTemps(const QString &usersDir);
