#pragma once
// The built-in collection of prepared lessons, offered to new users and reached from the
// editor's import. Until its import window exists, offering it tells the user so.

class QWidget;

// Opens the collection's import window over `parent`; false when nothing was opened.
bool Collection_OpenImport(QWidget *parent);
