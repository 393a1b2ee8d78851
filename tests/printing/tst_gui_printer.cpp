// The print dialog: its controls, the lines-per-page field and its refusal, and whole
// prints into a PDF file, read back with poppler's pdftotext, pdfinfo and pdffonts.

#include "../common/testsupport.h"

#include "base/records.h"
#include "lessonfiles/unitfile.h"
#include "printing/frmprinter.h"
#include "printing/printpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

class TestGuiPrinter : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void controlsAtStart();
    void linesPerPageField();
    void refusedCountKeepsDialogOpen();
    void printsPagesIntoPdf_data();
    void printsPagesIntoPdf();
    void fontsAsChosen();
    void untitledUnitAndNothingToPrint();
    void failedPrintIsReported();
    void longLeftTextStopsBeforeTheDash();
};

namespace {

// The output of a poppler tool run on `pdf` (empty when it could not run).
QString poppler(const QString &tool, const QStringList &args)
{
    // The tool is started by name only, so it has to be found on the PATH.
    QProcess p;
    p.start(tool, args);
    // Any failure gives an empty string: the tool not finishing within 30 s, a crash, or a
    // non-zero exit code. Callers check for that before looking at the output.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A dialog after its Load, with the PDF entry chosen. A system without a printer says
// so first.
struct Dialog {
    explicit Dialog(TestEnv &env)
        : dlg(nullptr)
    {
        // The missing-printer message is expected before Form_Load, because it is shown while the
        // dialog loads.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            env.prompter.expectMessage(QStringLiteral("Es ist kein Drucker installiert."));
        dlg.Form_Load();
        dlg.show();
        // The PDF entry is listed after the system printers, so choosing it by its text keeps the
        // tests independent of the machine's printers.
        dlg.cmbPrinters->setCurrentIndex(dlg.cmbPrinters->findText(QStringLiteral("PDF-Datei")));
    }
    frmPrinter dlg;
};

// 40 main entries with two sub entries each (120 lines), and between them a main entry
// without a native text whose complete sub entry must not be printed.
void fill120()
{
    // UnitVocs is the unit the dialog prints, so it is cleared first to drop entries left by
    // earlier tests.
    UnitVocs.clear();
    for (int i = 1; i <= 40; ++i) {
        // Numbers have two digits, so 7 becomes "07"; every text is then one token and the lines
        // compare in order.
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        MainVoc m { QStringLiteral("word") + n, QStringLiteral("Wort") + n, QStringLiteral("p"), QString(), {} };
        // Each main entry gets the complete sub entries "a" and "b": 40 × 3 = 120 printable lines.
        for (const char *s : { "a", "b" })
            m.SubItems.push_back(SubItem { QStringLiteral("word") + n + QLatin1String(s),
                                           QStringLiteral("Wort") + n + QLatin1String(s), QString(), QString() });
        UnitVocs.push_back(m);
        // After the 20th main entry comes one with an empty native text. Its sub entry is complete
        // but must be dropped with it, which printsPagesIntoPdf checks by searching for "lost" and
        // "verloren".
        if (i == 20)
            UnitVocs.push_back(
                MainVoc { QStringLiteral("lost"),
                          QString(),
                          QString(),
                          QString(),
                          { SubItem { QStringLiteral("lostsub"), QStringLiteral("verloren"), {}, {} } } });
    }
}

// The 120 printed lines in order, as "left right".
QStringList expected120(bool foreignFirst)
{
    QStringList lines;
    for (int i = 1; i <= 40; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The main entry comes first, then its sub entries a and b, the same order fill120 builds.
        for (const QString &s : { QString(), QStringLiteral("a"), QStringLiteral("b") }) {
            const QString f = QStringLiteral("word") + n + s;
            const QString t = QStringLiteral("Wort") + n + s;
            // The left column holds the language printed first, so a flag of false swaps each
            // pair.
            lines << (foreignFirst ? f + QLatin1Char(' ') + t : t + QLatin1Char(' ') + f);
        }
    }
    return lines;
}

// The vocabulary lines of a page of `pdftotext -layout`: "left - right" on one line.
QStringList vocabularyLines(const QString &pageText)
{
    // The pattern needs exactly one non-blank token on each side of a spaced dash. The title line
    // also holds " - " but has several words after it, so only vocabulary lines match.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\S+)\\s+-\\s+(\\S+)\\s*$"));
    QStringList out;
    for (const QString &l : pageText.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        // Leading and trailing blanks from -layout are ignored. The two tokens are joined with one
        // blank so they can be compared with expected120.
        if (m.hasMatch())
            out << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return out;
}

} // namespace

void TestGuiPrinter::cleanup()
{
    // Tests that install a chooser capture their own locals by reference. Resetting it after every
    // test keeps a later dialog from calling into a finished test's stack.
    Printer_SetPdfFileChooser(nullptr);
}

void TestGuiPrinter::controlsAtStart()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Dialog d(env);
    frmPrinter &dlg = d.dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Vokabelliste drucken"));
    QCOMPARE(dlg.size(), QSize(334, 173));
    // The system's printers in its order, then the PDF file; the first one chosen.
    QStringList entries = QPrinterInfo::availablePrinterNames();
    entries << QStringLiteral("PDF-Datei");
    QStringList listed;
    for (int i = 0; i < dlg.cmbPrinters->count(); ++i)
        listed << dlg.cmbPrinters->itemText(i);
    QCOMPARE(listed, entries);
    // A message appears only on a machine without printers, and then it carries a second line
    // asking the user to install one.
    if (!env.prompter.messages.isEmpty()) {
        QCOMPARE(env.prompter.messages.size(), 1);
        QCOMPARE(env.prompter.messages[0].text,
                 QStringLiteral("Es ist kein Drucker installiert.\nBitte installieren Sie zunächst einen Drucker!"));
        QCOMPARE(env.prompter.messages[0].icon, MsgIcon::Information);
    }
    QVERIFY(dlg.cmdOK->isEnabled());
    QVERIFY(dlg.cmdOK->isDefault());
    QVERIFY(dlg.optOption[0]->isChecked());
    QCOMPARE(dlg.optOption[1]->text(), QStringLiteral("Muttersprache - Fremdsprache "));
    QVERIFY(dlg.CheckFont->isChecked());
    // The lines-per-page field starts at 50, the top of its range.
    QCOMPARE(dlg.txtPages->text(), QStringLiteral("50"));

    // Esc is "&Abbrechen".
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiPrinter::linesPerPageField()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Dialog d(env);
    QLineEdit *pages = d.dlg.txtPages;
    pages->clear();
    // Each of "a", "-" and the blank is refused with a beep, so only the digits "1" and "2" land
    // in the field.
    QTest::keyClicks(pages, QStringLiteral("1a-2 "));
    QCOMPARE(pages->text(), QStringLiteral("12"));
    QCOMPARE(env.prompter.beeps, 3);
    QTest::keyClick(pages, Qt::Key_Backspace);
    QCOMPARE(pages->text(), QStringLiteral("1"));
    // With "1" present only "2" fits, because the field holds two characters. The refused extra
    // digits do not beep, so the count stays at 3.
    QTest::keyClicks(pages, QStringLiteral("234"));
    QCOMPARE(pages->text(), QStringLiteral("12")); // two characters at most
    QCOMPARE(env.prompter.beeps, 3);

    pages->clear();
    // cmdChange[0] is "+" and cmdChange[1] is "-". On an empty field "+" gives 10, "-" at 10 stays
    // at 10, "+" from 10 gives 11, and "+" at 50 stays at 50.
    d.dlg.cmdChange[0]->click();
    QCOMPARE(pages->text(), QStringLiteral("10"));
    d.dlg.cmdChange[1]->click();
    QCOMPARE(pages->text(), QStringLiteral("10"));
    d.dlg.cmdChange[0]->click();
    QCOMPARE(pages->text(), QStringLiteral("11"));
    pages->setText(QStringLiteral("50"));
    d.dlg.cmdChange[0]->click();
    QCOMPARE(pages->text(), QStringLiteral("50"));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiPrinter::refusedCountKeepsDialogOpen()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    fill120();
    // asked counts calls to the PDF file chooser. It stays at 0 while the count is refused, so the
    // count is checked before any file is asked for.
    int asked = 0;
    Printer_SetPdfFileChooser([&asked](QWidget *, const QString &) {
        ++asked;
        return QString();
    });
    Dialog d(env);
    // The cases are a count below the range, an empty field and a count above the range. Each
    // press of Return on the default button shows the range message and leaves the text, the
    // dialog and its controls as they were.
    for (const QString &count : { QStringLiteral("9"), QString(), QStringLiteral("51") }) {
        d.dlg.txtPages->setText(count);
        env.prompter.expectMessage(QStringLiteral("Geben Sie eine Zahl von 10 bis 50 ein!"));
        QTest::keyClick(d.dlg.txtPages, Qt::Key_Return); // the default button
        QCOMPARE(env.prompter.messages.last().text,
                 QStringLiteral("Vokabelanzahl pro Seite:\nGeben Sie eine Zahl von 10 bis 50 ein!"));
        QCOMPARE(env.prompter.messages.last().icon, MsgIcon::Information);
        QVERIFY(d.dlg.isVisible());
        QCOMPARE(d.dlg.txtPages->text(), count);
        QVERIFY(d.dlg.cmdOK->isEnabled() && d.dlg.txtPages->isEnabled());
    }
    QCOMPARE(asked, 0);

    // A PDF file name not given: nothing printed, the dialog stays.
    d.dlg.txtPages->setText(QStringLiteral("10"));
    d.dlg.cmdOK->click();
    // With a valid count the chooser is asked once. Its empty answer ends the print without
    // closing the dialog.
    QCOMPARE(asked, 1);
    QVERIFY(d.dlg.isVisible());
    QVERIFY(d.dlg.cmdOK->isEnabled());
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiPrinter::printsPagesIntoPdf_data()
{
    QTest::addColumn<bool>("foreignFirst");
    QTest::addRow("Fremdsprache - Muttersprache") << true;
    QTest::addRow("Muttersprache - Fremdsprache") << false;
}

void TestGuiPrinter::printsPagesIntoPdf()
{
    QFETCH(bool, foreignFirst);
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Users[1].fonts.fill(StandardFont);
    // The unit path supplies the suggested PDF name (its base name with ".pdf") and the footer
    // text.
    AppState.editor.unitPath = QStringLiteral("Anna/Englisch/Verben.wdu");
    fill120();
    const QString pdf = env.root() + QStringLiteral("/Liste.pdf");
    QString suggested;
    // The chooser records the name it is offered and answers with a file in the test's folder, so
    // no file dialog opens.
    Printer_SetPdfFileChooser([&](QWidget *, const QString &offered) {
        suggested = offered;
        return pdf;
    });
    Dialog d(env);
    // optOption[0] prints the foreign text first and optOption[1] the native text first.
    d.dlg.optOption[foreignFirst ? 0 : 1]->setChecked(true);
    d.dlg.cmdOK->click();
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    QVERIFY(!d.dlg.isVisible());
    QVERIFY(suggested.endsWith(QStringLiteral("/Verben.pdf")));
    WENDREL_VERIFY_CLEAN(env);

    const QString info = poppler(QStringLiteral("pdfinfo"), { pdf });
    QVERIFY2(!info.isEmpty(), "pdfinfo (poppler-utils) did not read the file");
    // 120 lines at the default 50 per page give 3 pages, holding 50, 50 and 20 lines.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    // pdftotext writes a form feed after each page. SkipEmptyParts drops the empty piece after the
    // last one, which leaves one text per page.
    const QStringList pages
        = poppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") })
              .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    const QStringList all = expected120(foreignFirst);
    // These are the indexes of each page's first line in the full list.
    const QList<int> firsts = { 0, 50, 100 };
    for (int p = 0; p < 3; ++p) {
        const QString &text = pages[p];
        // The first non-blank line holds the title and the page number. Splitting it at " Seite "
        // separates the two and yields "1/3", "2/3" and "3/3".
        const QStringList head
            = text.trimmed().split(QLatin1Char('\n')).first().simplified().split(QStringLiteral(" Seite "));
        QCOMPARE(head.size(), 2);
        QCOMPARE(head[0], QStringLiteral("https://wendrel.example.org - kostenloser Vokabeltrainer für Linux"));
        QCOMPARE(head[1], QStringLiteral("%1/3").arg(p + 1));
        // The last non-blank line of each page is the footer with the unit path.
        QCOMPARE(text.trimmed().split(QLatin1Char('\n')).last().trimmed(),
                 QStringLiteral("Lektion: Anna/Englisch/Verben.wdu"));
        QCOMPARE(vocabularyLines(text), all.mid(firsts[p], 50));
    }
    // Neither text of the dropped entry after the 20th main entry appears on any page.
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("lost")));
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("verloren")));
}

void TestGuiPrinter::fontsAsChosen()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Users[1].fonts.fill(StandardFont);
    // Foreign is set to a bold serif font and Native to an italic mono font. pdffonts lists them
    // as LiberationSerif-Bold and LiberationMono-Italic, which ties the second and third
    // FontSetting fields to bold and italic.
    Users[1].fonts[Foreign] = FontSetting { QStringLiteral("Liberation Serif"), 1, 0, 12 };
    Users[1].fonts[Native] = FontSetting { QStringLiteral("Liberation Mono"), 0, 1, 10 };
    fill120();
    const QString pdf = env.root() + QStringLiteral("/Schriften.pdf");
    Printer_SetPdfFileChooser([&](QWidget *, const QString &) { return pdf; });

    // The same PDF path is written twice. The user's fonts must appear only when CheckFont is set,
    // while the bold title font is embedded in both runs.
    for (bool userFonts : { true, false }) {
        Dialog d(env);
        d.dlg.CheckFont->setChecked(userFonts);
        d.dlg.cmdOK->click();
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        const QString fonts = poppler(QStringLiteral("pdffonts"), { pdf });
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans-Bold")), qPrintable(fonts)); // the title
        QCOMPARE(fonts.contains(QStringLiteral("LiberationSerif-Bold")), userFonts);
        QCOMPARE(fonts.contains(QStringLiteral("LiberationMono-Italic")), userFonts);
    }
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiPrinter::untitledUnitAndNothingToPrint()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    Users[1].fonts.fill(StandardFont);
    // The new unit's first entry gets only a foreign text, so no entry has both texts and nothing
    // is printable.
    UnitVocs = Unit_NewVocs();
    UnitVocs[0].Foreign = QStringLiteral("nur Fremdsprache");
    const QString pdf = env.root() + QStringLiteral("/Leer.pdf");
    QString suggested;
    Printer_SetPdfFileChooser([&](QWidget *, const QString &offered) {
        suggested = offered;
        return pdf;
    });
    Dialog d(env);
    d.dlg.txtPages->setText(QStringLiteral("10"));
    d.dlg.cmdOK->click();
    QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
    // Without a unit path the suggested file name falls back to "Vokabelliste.pdf".
    QVERIFY(suggested.endsWith(QStringLiteral("/Vokabelliste.pdf")));
    const QStringList pages
        = poppler(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") })
              .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 1);
    QStringList lines;
    for (const QString &l : pages[0].split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    }
    // The page then holds only the header line, a lone "-" for the one empty line, and a footer
    // with "Unbenannt" and the user's name.
    QCOMPARE(lines,
             (QStringList { QStringLiteral("https://wendrel.example.org - kostenloser Vokabeltrainer für "
                                           "Linux Seite 1/1"),
                            QStringLiteral("-"), QStringLiteral("Lektion: Unbenannt (Anna)") }));
    WENDREL_VERIFY_CLEAN(env);
}

void TestGuiPrinter::failedPrintIsReported()
{
    TestEnv env;
    logInUser(QStringLiteral("Anna"));
    fill120();
    // The folder "kein Ordner" is never created, so writing the PDF fails.
    const QString pdf = env.root() + QStringLiteral("/kein Ordner/Liste.pdf");
    Printer_SetPdfFileChooser([&](QWidget *, const QString &) { return pdf; });
    Dialog d(env);
    d.dlg.cmdOK->click();
    // The failure gives one non-fatal report naming the module and a path-not-found description.
    // The dialog stays open and usable, and no file is left behind.
    QCOMPARE(env.reports.size(), 1);
    const QString entry = env.reports[0].entry;
    QVERIFY2(
        entry.contains(QStringLiteral("\r\nDruck fehlgeschlagen!\r\nFehler im Modul: frmPrinter_Printer_StartPrint()"
                                      "\r\nBeschreibung: Fehler 76: Pfad nicht gefunden")),
        qPrintable(entry));
    QVERIFY(!env.reports[0].fatal);
    env.reports.clear();
    QVERIFY(d.dlg.isVisible());
    QVERIFY(d.dlg.cmdOK->isEnabled());
    QVERIFY(!QFileInfo::exists(pdf));
    WENDREL_VERIFY_CLEAN(env);
}

// A left text longer than its column is cut before the "-": the band from just before
// the dash to the right column looks the same as with no left text at all.
void TestGuiPrinter::longLeftTextStopsBeforeTheDash()
{
    // The page is 11000 × 15000 twips. At 96 dpi one twip is 96/1440 of a pixel, so the image is
    // 733 × 1000 pixels.
    PrintSetup setup;
    setup.width = 11000;
    setup.height = 15000;
    // The regular standard font is used, so both paintings draw the right column with the same
    // font.
    setup.useUserFonts = false;
    setup.standardFont = FontSetting { QStringLiteral("Arial"), 0, 0, 12 };
    const QString longText = QStringLiteral("unverhältnismäßig lange Umschreibung eines einzigen Wortes, die weit über "
                                            "die Spalte hinausreicht");
    const auto paint = [&](const QString &left) {
        QImage image(11000 * 96 / 1440, 15000 * 96 / 1440, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const std::vector<PrintLine> list { { left, QStringLiteral("Wort") } };
        // The list is painted as page 1 at 40 lines per page, at 96 dpi in both directions, with
        // an empty logo image.
        Printer_PaintPage(painter, Printer_PageSteps(setup, list, 40, 1), 96, 96, QImage());
        return image;
    };
    const QImage cut = paint(longText);
    const QImage empty = paint(QString());
    // The band is one line high at the first line's y. It starts 60 twips (4 pixels) left of the
    // dash and reaches the right column. Identical pixels there show that the cut text leaves the
    // dash and the right column untouched.
    const QRect band(int((kPrintDashX - 60) * 96 / 1440), int(kPrintFirstLineY * 96 / 1440),
                     int((kPrintRightX - kPrintDashX + 60) * 96 / 1440), int(kPrintLineStep * 96 / 1440));
    QCOMPARE(cut.copy(band), empty.copy(band));
    // Something of the text is printed, ending in "…" before the column's end.
    QVERIFY(cut.copy(0, band.y(), band.x(), band.height()) != empty.copy(0, band.y(), band.x(), band.height()));
}

QTEST_MAIN(TestGuiPrinter)
#include "tst_gui_printer.moc"
