// The assistant window: its start page, paging through the introduction with its own
// buttons, and stepping aside for dialogs without losing its page.

#include "../common/testsupport.h"

#include "assistant/assistantdialogue.h"
#include "assistant/frmassist.h"
#include "base/appinfo.h"
#include "base/guiwindows.h"
#include "base/records.h"
#include "editor/guieditorpage.h"
#include "shell/frmmain.h"
#include "shell/guiinfopages.h"
#include "shell/guisettingspage.h"
#include "study/guistudypages.h"
#include "users/accounts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

class TestGuiAssist : public QObject {
    Q_OBJECT
private slots:
    void startPage();
    void pagesThroughTheIntroduction();
    void keepsItsPageWhileAside();
    void addressesStayWhole();
    void scrollBarHandleStandsOut();
};

namespace {
struct AssistFixture {
    TestEnv env;
    FRMMain main;
    AssistFixture()
    {
        Account_Create(QStringLiteral("Anna"), QStringLiteral("pw"), 0);
        AppState.userIndex = 1;
        main.resize(1024, 700);
        main.Form_Load();
        main.show();
        main.Assistant_Open();
    }
    frmAssist *a() { return main.assistant(); }
};
} // namespace

void TestGuiAssist::startPage()
{
    AssistFixture f;
    frmAssist *a = f.a();
    QVERIFY(a && a->isVisible());
    // 193 x 209 pixels, grown where the titles or the texts need more (checked below).
    QVERIFY(a->width() >= 193 && a->height() >= 209);
    QVERIFY(a->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(a->windowFlags() & Qt::Tool);
    QCOMPARE(a->parentWidget(), &f.main);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent"));
    QVERIFY(a->cmdNavigation[0]->isHidden());
    QVERIFY(a->cmdNavigation[1]->isHidden());
    QVERIFY(!a->cmbTopics->isHidden());
    QCOMPARE(a->cmbTopics->currentIndex(), -1);
    QCOMPARE(a->cmbTopics->itemText(0), QStringLiteral("Einführung in Wendrel"));
    QCOMPARE(a->txtDialog->height() - a->height(), 97 - 209);
    QVERIFY(a->txtDialog->toPlainText().startsWith(QStringLiteral("Guten Tag,\nIch bin Ihr Assistent")));
    // Opening it ticks "Assistent aktivieren"; the account keeps its setting until the
    // settings page is left.
    QVERIFY(f.main.settingsPage()->chkCheck2[0]->isChecked());
    QCOMPARE(Users[1].assistantActive, 0);
}

void TestGuiAssist::pagesThroughTheIntroduction()
{
    AssistFixture f;
    frmAssist *a = f.a();
    a->cmbTopics->setCurrentIndex(0);
    emit a->cmbTopics->activated(0);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 1/12)"));
    QCOMPARE(a->cmdNavigation[0]->text(), QStringLiteral("Weiter >"));
    QCOMPARE(a->cmdNavigation[1]->text(), QStringLiteral("Themen"));
    QVERIFY(a->cmbTopics->isHidden());
    QCOMPARE(a->txtDialog->height() - a->height(), 121 - 209);
    // Every page's text fits the box and every caption the window's width.
    const auto fits = [a] {
        QVERIFY2(a->txtDialog->verticalScrollBar()->maximum() == 0, qPrintable(a->windowTitle()));
        QVERIFY(a->width() >= Gui_TitleWidth(a->windowTitle()));
        QVERIFY(a->rect().contains(a->txtDialog->geometry()));
    };
    fits();
    for (int p = 2; p <= 12; ++p) {
        QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
        QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite %1/12)").arg(p));
        fits();
    }
    QCOMPARE(a->cmdNavigation[0]->text(), QStringLiteral("Themen"));
    QCOMPARE(a->cmdNavigation[1]->text(), QStringLiteral("< Zurück"));
    QVERIFY(a->txtDialog->toPlainText().contains(QStringLiteral("Vielen Dank")));
    QTest::mouseClick(a->cmdNavigation[1], Qt::LeftButton);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 11/12)"));
    QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
    QTest::mouseClick(a->cmdNavigation[0], Qt::LeftButton);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent"));
    QVERIFY(!a->cmbTopics->isHidden());
    QCOMPARE(a->cmbTopics->currentIndex(), -1);
}

void TestGuiAssist::keepsItsPageWhileAside()
{
    AssistFixture f;
    frmAssist *a = f.a();
    a->cmbTopics_Click(0);
    a->cmdNavigation_Click(0);
    a->cmdNavigation_Click(0);
    {
        FloatingWindowsAside aside;
        QVERIFY(!a->isVisible());
    }
    QVERIFY(a->isVisible());
    QCOMPARE(a->page(), 2);
    QCOMPARE(a->windowTitle(), QStringLiteral("Assistent (Seite 3/12)"));
    // Opening it again while it is open keeps the page as well.
    f.main.Assistant_Open();
    QCOMPARE(f.main.assistant(), a);
    QCOMPARE(a->page(), 2);
}

namespace {
// The box's text as it is laid out on screen, without the invisible characters, a "|"
// where a line wraps.
QString wrappedText(QPlainTextEdit *box)
{
    QStringList lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        QStringList parts;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            parts << Assistant_CopiedText(block.text().mid(line.textStart(), line.textLength()));
        }
        lines << parts.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

void TestGuiAssist::addressesStayWhole()
{
    // An address that fits on a line is never wrapped; the support address, wider than
    // the box, wraps only after its "@". Copying gives the address without the invisible
    // characters that hold it together.
    AssistFixture f;
    frmAssist *a = f.a();
    a->cmbTopics_Click(0);
    for (int i = 0; i < 10; ++i)
        a->cmdNavigation_Click(0);
    QCOMPARE(a->page(), 10);
    const QString home = wrappedText(a->txtDialog);
    QVERIFY2(home.contains(AppInfo_Homepage()), qPrintable(home));
    a->txtDialog->selectAll();
    a->txtDialog->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Assistant_Text(1, 10).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    a->cmdNavigation_Click(0);
    const QString support = wrappedText(a->txtDialog);
    const QString address = AppInfo_SupportAddress();
    QVERIFY2(support.contains(address)
                 || support.contains(QString(address).replace(QLatin1Char('@'), QLatin1String("@|"))),
             qPrintable(support));
}

void TestGuiAssist::scrollBarHandleStandsOut()
{
    // On a text longer than the box the scroll bar's handle is dark on its pale groove,
    // not white on the white card. (The pages all fit; a long text stands in for one
    // at a very large font.)
    AssistFixture f;
    frmAssist *a = f.a();
    a->txtDialog->setPlainText(QStringLiteral("Zeile\n").repeated(60));
    QScrollBar *bar = a->txtDialog->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QImage image = bar->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 96;
    }
    QVERIFY2(dark >= 16 * 4, qPrintable(QString::number(dark))); // a handle at least 16 high
}

QTEST_MAIN(TestGuiAssist)
#include "tst_gui_assist.moc"
