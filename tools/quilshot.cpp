// quilshot: renders the main window with each of its panels shown into PNG files,
// then the print window and the guide viewer, for looking at the skin without a
// display.
//
//   quilshot OUTDIR [CHARACTER]    (program directory: the tool's own)

#include "platform/Fonts.h"
#include "dialogs/RTFView.h"
#include "print/PrintForm.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: quilshot OUTDIR [CHARACTER]\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QString exeDir = QCoreApplication::applicationDirPath() + u'/';
    const Fonts::Registration fonts = Fonts::RegisterProgramFonts(exeDir);
    TMainForm::SetAnimationsEnabled(false);
    {
        QStringList arguments = QCoreApplication::arguments().mid(0, 1);
        arguments += QCoreApplication::arguments().mid(2);
        TMainForm form({exeDir, arguments});
        form.show();
        QApplication::processEvents();
        const std::pair<const char*, void (TMainForm::*)()> panels[] = {
            {"sheet", &TMainForm::SheetButtonMouseDown},
            {"books", &TMainForm::BookButtonMouseDown},
            {"rules", &TMainForm::RulesButtonMouseDown},
            {"notes", &TMainForm::NoteButtonMouseDon},
            {"about", &TMainForm::AboutButtonClick},
            {"play", &TMainForm::PlayButtonMouseDown},
            {"experience", &TMainForm::ExperienceButtonMouseDown},
            {"chronicle", &TMainForm::ChronicleButtonMouseDown}};
        for (const auto& [name, show] : panels) {
            (form.*show)();
            QApplication::processEvents();
            form.RecalculateSheet(); // no event loop runs here, so run the pass by hand
            form.grab().save(out + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
        }
        form.SheetButtonMouseDown();
        form.ScrollBarMouseMove(Qt::LeftButton, {}); // no drag: nothing happens
        form.ScrollDragging = true;
        form.ThumbGrabOffset = 0;
        form.ScrollBarMouseMove(Qt::LeftButton, QPoint(615, 60 + 482));
        form.ScrollDragging = false;
        QApplication::processEvents();
        form.RecalculateSheet();
        form.grab().save(out + QStringLiteral("/sheet-bottom.png"));

        // The print window as it opens, and the guide viewer before and after a
        // search.
        TPrintForm print;
        print.MainForm = &form;
        form.PrintForm = &print;
        QTimer::singleShot(0, &print, [&] {
            print.grab().save(out + QStringLiteral("/print.png"));
            print.reject();
        });
        print.ShowPrintDialog();
        TRTFView guide;
        if (guide.ShowGuide(exeDir, form.frameGeometry())) {
            QApplication::processEvents();
            guide.grab().save(out + QStringLiteral("/guide.png"));
            guide.FindBox->setText(QStringLiteral("Golconda"));
            guide.FindAgain();
            QApplication::processEvents();
            guide.grab().save(out + QStringLiteral("/guide-find.png"));
        }
    }
    Fonts::RemoveProgramFonts(fonts);
    return 0;
}
