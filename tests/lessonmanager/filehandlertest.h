#pragma once
// Helpers of the lesson-manager window tests: the window opened as the program opens it,
// and items of its folder tree or unit list clicked as a user clicks them.

#include "base/records.h"
#include "lessonmanager/frmfilehandler.h"

#include <QTreeWidget>
#include <QtTest>

// The item of the tree or list showing exactly this text, at any depth; null for none.
inline QTreeWidgetItem *findItem(QTreeWidget *view, const QString &text)
{
    const QList<QTreeWidgetItem *> found = view->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A mouse click on the item showing this text, scrolled into view first.
inline void click(QTreeWidget *view, const QString &text)
{
    QTreeWidgetItem *item = findItem(view, text);
    QVERIFY2(item, qPrintable(text));
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
}

// The window opened for a purpose (AppState.loadPurpose), shown and active like the real
// one; the purpose is 0 again when it goes.
struct Opened {
    frmFileHandler w;
    explicit Opened(int purpose)
    {
        AppState.loadPurpose = purpose;
        w.Form_Load();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    ~Opened() { AppState.loadPurpose = 0; }
};
