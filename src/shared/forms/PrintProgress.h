#pragma once
// The progress window of a print, PRINTDLG: "ただいま印刷中..." and the page
// being printed. A print shows it through its page callback: make a
// PrintProgress for the run and hand its callback() to the printer. The
// window appears centred at the first page (a print with nothing to print
// shows none), its page label is set and repainted at each page, and it goes
// when the PrintProgress goes, whichever way the print ended, or at close().
// The production reports show the window without its page ("ただいま印刷中..."
// alone): make the PrintProgress with PageShown::No.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace qmv::shared {

class PRINTDLG : public QWidget {
    Q_OBJECT
public:
    explicit PRINTDLG(QWidget* owner = nullptr);
    void setPage(int32_t page);

private:
    QLabel* m_page = nullptr;
};

// The word a print to the built-in PDF printer leaves behind: a small
// window, PDFDONE, naming the file written ("PDFファイルに印刷しました。" and
// the path, which can be selected and copied). It takes no focus and asks
// nothing, so the screen that printed goes on as before. It is a window of
// its program, above that program's screens only, never above another
// program's: it belongs to the screen the program shows once the print's
// command has finished (the one a print screen that closes after printing
// goes back to), and goes when that screen is left or the program ends, when
// the clerk closes it or when the next PDF replaces it.
class PDFDONE : public QWidget {
    Q_OBJECT
public:
    PDFDONE();
    void setFile(const QString& nativeFile);
    // Takes the screen in front as its own, once no box is up.
    void belongToFrontScreen();
    // The screen it belongs to (null before it has one).
    QWidget* owner() const { return m_owner; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_file = nullptr;
    QPointer<QWidget> m_owner;
};

// Shows PDFDONE for a PDF file just written.
void showPdfWritten(const QString& nativeFile);

class PrintProgress {
public:
    enum class PageShown { Yes, No };
    explicit PrintProgress(QWidget* owner = nullptr, PageShown shown = PageShown::Yes);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // The caption before the counter ("ページ：" unless set; the tag sheets
    // that count tags say "件　数："). Set while the window shows, it names
    // the step a print has gone on to (the window stays as it is).
    void setCounterCaption(const QString& caption);
    // Shows the window now, for a step that prints no pages of its own.
    void showNow();
    // Called with the page being printed; valid while this object lives.
    std::function<void(int32_t page)> callback();
    // Takes the window away now, before a word about how the print ended.
    void close();
    // The window while it is shown, else null.
    PRINTDLG* dialog() const { return m_dialog; }
    // Pages reported so far.
    int32_t pages() const { return m_pages; }

private:
    void page(int32_t page);
    void open();
    QPointer<QWidget> m_owner;
    QPointer<PRINTDLG> m_dialog;
    PageShown m_shown = PageShown::Yes;
    int32_t m_pages = 0;
    QString m_caption;
};

} // namespace qmv::shared
