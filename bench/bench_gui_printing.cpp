// Printing a large unit into a PDF file: 10,000 main entries with one sub entry each
// (20,000 lines, 400 pages at 50 lines a page). Measures collecting the print list and
// the whole print through the dialog's "&OK", with the user's own fonts, and prints the
// medians in milliseconds and the size of the file.
// Runs offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_gui_printing

#include "benchsupport.h"
#include "lessonfiles/unitfile.h"
#include "printing/frmprinter.h"
#include "printing/printlist.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchLogIn(dir.path());
    Users[1].fonts.fill(StandardFont);
    Users[1].fonts[Foreign].name = QStringLiteral("Liberation Serif");
    Users[1].fonts[Native].italic = 1;
    AppState.editor.unitPath = QStringLiteral("Anna/gross.wdu");

    UnitVocs.assign(10000, MainVoc());
    for (int i = 0; i < 10000; ++i) {
        MainVoc &m = UnitVocs[size_t(i)];
        m.Foreign = QStringLiteral("to overcome %1").arg(i);
        m.Native = QStringLiteral("überwinden, bewältigen");
        m.SubItems = { SubItem { QStringLiteral("she overcame it"), QStringLiteral("sie überwand es"), {}, {} } };
    }

    const double collect = medianMs(5, [] { Printer_CollectList(UnitVocs, true); });

    const QString pdf = dir.path() + QStringLiteral("/gross.pdf");
    Printer_SetPdfFileChooser([&pdf](QWidget *, const QString &) { return pdf; });
    const double print = medianMs(3, [] {
        frmPrinter dlg(nullptr);
        dlg.Form_Load();
        dlg.cmbPrinters->setCurrentIndex(dlg.cmbPrinters->count() - 1);
        dlg.cmdOK->click();
    });
    std::printf("collect 20000 lines: %.1f ms\nprint 400 pages into a PDF: %.0f ms (%lld kB)\n", collect, print,
                QFileInfo(pdf).size() / 1024);
    return 0;
}
