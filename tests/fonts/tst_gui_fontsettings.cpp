// The font dialog: the sizes it offers, what it stores for the user, and a preview that
// shows its whole text at every size.

#include "../common/testsupport.h"

#include "base/records.h"
#include "fonts/frmfontsettings.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

// Tests the font dialog frmFontSettings for a logged-in user: each test stores a font setting in
// the user record, opens the dialog on that setting's slot through Tag, and checks what the dialog
// shows. fontDialogSizes changes size and bold, saves with the first action button and reads the
// stored values back. fontPreviewShowsItsWholeText walks the cursor through the preview at three
// sizes to check that no text is cut off. Both tests end by checking the environment with
// WENDREL_VERIFY_CLEAN.
class TestGuiFontSettings : public QObject {
    Q_OBJECT
private slots:
    void fontDialogSizes_data();
    void fontDialogSizes();
    void fontPreviewShowsItsWholeText_data();
    void fontPreviewShowsItsWholeText();
};

// Each row pairs a stored size with the text the size list selects; a size the list lacks, such as
// 9, is shown as "06".
void TestGuiFontSettings::fontDialogSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("shown");
    QTest::addRow("8") << 8 << "08";
    QTest::addRow("9 is not listed") << 9 << "06";
    QTest::addRow("36") << 36 << "36";
}

void TestGuiFontSettings::fontDialogSizes()
{
    QFETCH(int, size);
    QFETCH(QString, shown);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    // Slot 2 matches dlg.Tag = 2 below; the unknown name is there so the name list falls back to
    // index 0, as the asserts check.
    Users[1].fonts[2].size = size;
    Users[1].fonts[2].name = QStringLiteral("no such font");
    frmFontSettings dlg(nullptr);
    dlg.Tag = 2;
    dlg.GUI_Initialize();
    QCOMPARE(dlg.CmbList[1]->count(), 16);
    QCOMPARE(dlg.CmbList[1]->currentText(), shown);
    QCOMPARE(dlg.CmbList[0]->currentIndex(), 0);
    QVERIFY(dlg.CmbList[0]->findText(QStringLiteral("Arial")) >= 0);
    // Size and bold are changed in the dialog first, so the preview's font shows them before the
    // first action button saves; bold is stored as 1.
    dlg.CmbList[1]->setCurrentText(QStringLiteral("14"));
    dlg.CheckFont[0]->click();
    QCOMPARE(dlg.TXTPreview->font().pointSize(), 14);
    QVERIFY(dlg.TXTPreview->font().bold());
    dlg.cmdAction[0]->click();
    QCOMPARE(Users[1].fonts[2].size, 14);
    QCOMPARE(Users[1].fonts[2].bold, 1);
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiFontSettings::fontPreviewShowsItsWholeText_data()
{
    QTest::addColumn<int>("size");
    QTest::addRow("6") << 6;
    QTest::addRow("20") << 20;
    QTest::addRow("36") << 36;
}

// Every character of the preview can be brought into view whole: no line is wider than
// the box, and scrolled to its ends the box shows the first and the last line whole.
void TestGuiFontSettings::fontPreviewShowsItsWholeText()
{
    QFETCH(int, size);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Users[1].fonts[0] = FontSetting { QStringLiteral("Arial"), 1, 1, size };
    frmFontSettings dlg(nullptr);
    dlg.Tag = 0;
    dlg.GUI_Initialize();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A fixed dialog size keeps the preview box the same width at every font size, so only the
    // font changes between rows.
    QCOMPARE(dlg.size(), QSize(243, 207));
    auto *box = qobject_cast<QAbstractScrollArea *>(dlg.TXTPreview);
    QVERIFY(box);
    QCOMPARE(dlg.TXTPreview->font().pointSize(), size);
    const QRect view = box->viewport()->rect();
    QTextCursor c(dlg.TXTPreview->document());
    // characterCount() includes the closing paragraph separator, so the loop stops one short of
    // it.
    for (int pos = 0; pos < dlg.TXTPreview->document()->characterCount() - 1; ++pos) {
        c.setPosition(pos);
        dlg.TXTPreview->setTextCursor(c);
        const QRect r = dlg.TXTPreview->cursorRect();
        QVERIFY2(r.right() <= view.right(), qPrintable(QStringLiteral("position %1 at x %2").arg(pos).arg(r.right())));
    }
    // Setting the cursor can scroll the box by itself, so the scroll bar is set again afterwards;
    // the bottom is measured with the box at its end.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    c.movePosition(QTextCursor::End);
    dlg.TXTPreview->setTextCursor(c);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QVERIFY2(dlg.TXTPreview->cursorRect().bottom() <= view.bottom(),
             qPrintable(QStringLiteral("%1 > %2").arg(dlg.TXTPreview->cursorRect().bottom()).arg(view.bottom())));
    // The same at the top: a cursor top of zero or more means the first line is not cut off.
    box->verticalScrollBar()->setValue(0);
    c.movePosition(QTextCursor::Start);
    dlg.TXTPreview->setTextCursor(c);
    box->verticalScrollBar()->setValue(0);
    QVERIFY(dlg.TXTPreview->cursorRect().top() >= 0);
    WENDREL_VERIFY_CLEAN(env);
}

QTEST_MAIN(TestGuiFontSettings)
#include "tst_gui_fontsettings.moc"
