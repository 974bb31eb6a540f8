/*
 * Builds the settings dialog in code and keeps three places in step: the controls, the stored
 * settings and the program-wide values in m_app. The constructor creates the frames and ties their
 * buttons to handlers that store a key. Form_Load reads the settings and replays nearly all of
 * them as clicks, so showing a value takes the same path as choosing it. close() writes the free
 * title to the INI file, reads the values back into m_app and unloads the form. Object names
 * matter, since Form_Load, Form_Activate and close() find the option buttons by them.
 */
#include "dorvan/forms/SETJS.h"

#include "dorvan/engine/StartUp.h"
#include "platform/core/IniFile.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/TextBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qmv::dorvan {

namespace {

const QString kDador = QStringLiteral("Dador");
const QString kSection = QStringLiteral("重量集計");

// def stands in for a key not stored yet. A key read both in Form_Load and in close() needs the
// same default in both, or the form would show one value and leave another in m_app.
int setting(const QString& key, int def)
{
    return Settings::GetSettingInt(kDador, kSection, key, def);
}

} // namespace

SETJS::SETJS(Navigator& nav, DorvanApp& app) : Form(nav, QStringLiteral("SETJS")), m_app(app)
{
    setWindowTitle(QStringLiteral("その他設定"));
    setStyleSheet(QStringLiteral("qmv--dorvan--SETJS { background-color: #C0C0FF; }"));
    auto* outer = new QVBoxLayout(this);
    // The layout goes on the box at once, because group() and the lines below add their widgets
    // through box->layout().
    const auto frame = [this, outer](const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        new QVBoxLayout(box);
        outer->addWidget(box);
        return box;
    };
    // Each frame's options are one group of their own.
    const auto group = [this](QGroupBox* box, std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(box);
        for (QRadioButton* b : buttons) {
            g->addButton(b);
            // option() made the button a child of the form; from here on its frame owns it, as it
            // owns the button group.
            b->setParent(box);
            box->layout()->addWidget(b);
        }
    };

    QGroupBox* date = frame(QStringLiteral("日付の表記"));
    group(date, {option(QStringLiteral("optAD"), QStringLiteral("西暦"), [this] { store(QStringLiteral("日付表記"), 1); }),
                 option(QStringLiteral("optNenGou"), QStringLiteral("和暦"), [this] { store(QStringLiteral("日付表記"), 2); })});
    QGroupBox* taihi = frame(QStringLiteral("対比表の印字項目"));
    group(taihi, {option(QStringLiteral("OptTaihiA"), QStringLiteral("太さ - 定重 - 取重 - 差引 - 圧接"),
                         [this] { store(QStringLiteral("対比表項目"), 1); }),
                  option(QStringLiteral("OptTaihiB"), QStringLiteral("太さ - 定重 - 圧接"),
                         [this] { store(QStringLiteral("対比表項目"), 2); }),
                  option(QStringLiteral("OptTaihiC"), QStringLiteral("太さ - 取重 - 圧接"),
                         [this] { store(QStringLiteral("対比表項目"), 3); })});
    QGroupBox* title = frame(QStringLiteral("数量表の印字タイトル"));
    group(title, {option(QStringLiteral("OptTitleA"), QStringLiteral("合計数量表"), [this] { chooseTitle(1); }),
                  option(QStringLiteral("OptTitleB"), QStringLiteral("材料明細表"), [this] { chooseTitle(2); }),
                  option(QStringLiteral("OptTitleC"), QString(), [this] { chooseTitle(3); })});
    m_title = new TextBox(QStringLiteral("title"), title);
    // Ten full-width characters: 20 bytes of the Japanese code page.
    m_title->setMaxLengthB(20);
    // Shown until chooseTitle(3) puts m_app.Suuryou_TitleText in its place; when the form loads
    // with title 1 or 2 it stays, in a disabled box.
    m_title->setText(QStringLiteral("入力した文字が印字される"));
    title->layout()->addWidget(m_title);
    title->layout()->addWidget(new QLabel(QStringLiteral("全角１０文字まで"), title));
    connect(m_title, &TextBox::gotFocus, m_title, [this](const QString&) { m_title->selectAll(); });

    QGroupBox* atsu = frame(QStringLiteral("圧接数"));
    m_atsu = new QCheckBox(QStringLiteral("溶接閉鎖型フープを圧接数に含める"), atsu);
    m_atsu->setObjectName(QStringLiteral("AtsuCheck"));
    atsu->layout()->addWidget(m_atsu);
    // clicked rather than toggled: setChecked() in Form_Load does not run this handler, so
    // Form_Load stores the value itself.
    connect(m_atsu, &QCheckBox::clicked, this,
            [this] { store(QStringLiteral("溶接フープの圧接数"), m_atsu->isChecked() ? 1 : 0); });

    QGroupBox* screen = frame(QStringLiteral("重量表の画面"));
    screen->layout()->addWidget(new QLabel(QStringLiteral("一行おきに色を"), screen));
    // Both handlers use m_setColor, which is created only further down. They reach it through this
    // at the time of the click, and the first click comes from Form_Load, after the constructor
    // has ended.
    group(screen, {option(QStringLiteral("OptChangeColor(1)"), QStringLiteral("変える"),
                          [this] {
                              store(QStringLiteral("一行おきの色分け"), 1);
                              m_app.RowColorAlt = 1;
                              m_setColor->setVisible(true);
                          }),
                   option(QStringLiteral("OptChangeColor(0)"), QStringLiteral("変えない"), [this] {
                       store(QStringLiteral("一行おきの色分け"), 0);
                       m_app.RowColorAlt = 0;
                       m_setColor->setVisible(false);
                   })});
    m_setColor = new QPushButton(QStringLiteral("色の設定"), screen);
    m_setColor->setObjectName(QStringLiteral("cmdSetColor"));
    screen->layout()->addWidget(m_setColor);
    // The form is hidden, not unloaded, while the colours are chosen. close() later reads them
    // from the INI file into m_app.
    connect(m_setColor, &QPushButton::clicked, this, [this] {
        hide();
        navigator().showModal(QStringLiteral("SETCOLOR"));
    });
    // Has the same caption as the frame before it; the object name tells the two apart.
    QGroupBox* weights = frame(QStringLiteral("重量表の画面"));
    weights->setObjectName(QStringLiteral("FrameWeight"));
    weights->layout()->addWidget(new QLabel(QStringLiteral("重量列"), weights));
    group(weights, {option(QStringLiteral("OptShowWeight(1)"), QStringLiteral("表示する"),
                           [this] {
                               store(QStringLiteral("明細画面重量表示"), 1);
                               m_app.MeisaiWeightShow = 1;
                           }),
                    option(QStringLiteral("OptShowWeight(0)"), QStringLiteral("表示しない"), [this] {
                        store(QStringLiteral("明細画面重量表示"), 0);
                        m_app.MeisaiWeightShow = 0;
                    })});
    QGroupBox* print = frame(QStringLiteral("重量表の印字"));
    print->layout()->addWidget(new QLabel(QStringLiteral("重量が無い太さの印字"), print));
    group(print, {option(QStringLiteral("OptPrtZero(1)"), QStringLiteral("する"),
                         [this] {
                             store(QStringLiteral("重量の無い太さの印字"), 1);
                             m_app.PrintEmptySizes = 1;
                         }),
                  option(QStringLiteral("OptPrtZero(0)"), QStringLiteral("しない"), [this] {
                      store(QStringLiteral("重量の無い太さの印字"), 0);
                      m_app.PrintEmptySizes = 0;
                  })});

    auto* msg = new QLabel(QStringLiteral("メッセージ"), this);
    msg->setObjectName(QStringLiteral("lblMsg"));
    outer->addWidget(msg);
    auto* exit = new QPushButton(QStringLiteral("終 了 （Esc）"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    outer->addWidget(exit);
    // This is the class's own close(), which hides QWidget::close(), so the button writes the
    // title and refreshes m_app as Escape does.
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
}

// The handler hangs on clicked, which click() emits even for a button already checked, while
// setChecked() does not emit it. Form_Load relies on both.
QRadioButton* SETJS::option(const QString& name, const QString& caption, std::function<void()> click)
{
    auto* b = new QRadioButton(caption, this);
    b->setObjectName(name);
    connect(b, &QRadioButton::clicked, this, [click] { click(); });
    return b;
}

// Writes the number as text, then mirrors three of the keys into their 16-bit members of m_app.
// For the row colours, the weight column and the empty diameters the click handlers set the member
// themselves, so a new key needs its member set in one of the two places.
void SETJS::store(const QString& key, int value)
{
    Settings::SaveSetting(kDador, kSection, key, QString::number(value));
    // The program-wide value follows the click.
    if (key == QStringLiteral("日付表記"))
        m_app.Hizuke_Hyouki = static_cast<int16_t>(value);
    else if (key == QStringLiteral("対比表項目"))
        m_app.Taihi_Koumoku = static_cast<int16_t>(value);
    else if (key == QStringLiteral("数量表タイトル"))
        m_app.Suuryou_Title = static_cast<int16_t>(value);
}

// Title 3 is the user's own text, so the box is enabled for it alone. Its text comes from m_app,
// which this class changes only in close(): going from 3 to 1 and back to 3 shows the text from
// before the dialog again.
void SETJS::chooseTitle(int title)
{
    store(QStringLiteral("数量表タイトル"), title);
    m_title->setEnabled(title == 3);
    if (title == 3)
        m_title->setText(m_app.Suuryou_TitleText);
}

// The settings are read into m_app before the first click, since the clicks write to the same keys
// and members. RowColorAlt and PrintEmptySizes are not read here but shown as m_app holds them.
void SETJS::Form_Load()
{
    m_app.Hizuke_Hyouki = static_cast<int16_t>(setting(QStringLiteral("日付表記"), 1));
    m_app.Taihi_Koumoku = static_cast<int16_t>(setting(QStringLiteral("対比表項目"), 1));
    m_app.Suuryou_Title = static_cast<int16_t>(setting(QStringLiteral("数量表タイトル"), 1));
    m_app.MeisaiWeightShow = setting(QStringLiteral("明細画面重量表示"), 0);
    // Loading clicks what it shows, so the store then holds the values shown.
    const auto click = [this](const QString& name) { control<QAbstractButton>(name)->click(); };
    m_atsu->setChecked(setting(QStringLiteral("溶接フープの圧接数"), 1) == 1);
    store(QStringLiteral("溶接フープの圧接数"), m_atsu->isChecked() ? 1 : 0);
    // A 1 is already what the store or its default gives, so checking the button without a write
    // is enough. Any other value clicks optNenGou, which stores 2: a stored 5 becomes 2.
    if (m_app.Hizuke_Hyouki == 1)
        control<QAbstractButton>(QStringLiteral("optAD"))->setChecked(true);
    else
        click(QStringLiteral("optNenGou"));
    // The last button also takes values out of range: a stored 0 selects OptTaihiC and is written
    // back as 3.
    click(m_app.Taihi_Koumoku == 1   ? QStringLiteral("OptTaihiA")
          : m_app.Taihi_Koumoku == 2 ? QStringLiteral("OptTaihiB")
                                     : QStringLiteral("OptTaihiC"));
    // The click runs chooseTitle(), which also enables or disables the title box.
    click(m_app.Suuryou_Title == 1   ? QStringLiteral("OptTitleA")
          : m_app.Suuryou_Title == 2 ? QStringLiteral("OptTitleB")
                                     : QStringLiteral("OptTitleC"));
    // Any non-zero value counts as on and is stored as 1; the click also shows or hides the colour
    // button. The two lines below accept only 1 as on.
    click(m_app.RowColorAlt != 0 ? QStringLiteral("OptChangeColor(1)") : QStringLiteral("OptChangeColor(0)"));
    click(m_app.PrintEmptySizes == 1 ? QStringLiteral("OptPrtZero(1)") : QStringLiteral("OptPrtZero(0)"));
    click(m_app.MeisaiWeightShow == 1 ? QStringLiteral("OptShowWeight(1)") : QStringLiteral("OptShowWeight(0)"));
    m_loaded = true;
    setKeyPreview(true);
}

// Takes the state from the option button, so the colour button is right again whenever the form
// comes back to the front.
void SETJS::Form_Activate()
{
    m_setColor->setVisible(control<QAbstractButton>(QStringLiteral("OptChangeColor(1)"))->isChecked());
}

bool SETJS::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (vbKey != VbKey::Escape)
        return false;
    close();
    return true;
}

// The title text must be written before the read further down, which fetches the same INI key back
// into m_app. It is written only with OptTitleC checked, so the placeholder text does not reach
// the file under titles 1 and 2.
void SETJS::close()
{
    if (control<QAbstractButton>(QStringLiteral("OptTitleC"))->isChecked())
        Ini::WritePrivateProfileString(QStringLiteral("zev"), QStringLiteral("数量表印字タイトル"), m_title->text(), kZavuvIni);
    m_app.MeisaiWeightShow = setting(QStringLiteral("明細画面重量表示"), 0);
    // The colours may have been changed in SETCOLOR, which keeps them in the INI file, so they are
    // read afresh here.
    m_app.RowBackColor = readRowColour(QStringLiteral("行の背景色"), kDefaultRowBackColor);
    m_app.RowTextColor = readRowColour(QStringLiteral("文字の色"), kDefaultRowTextColor);
    m_app.RowColorAlt = setting(QStringLiteral("一行おきの色分け"), 1);
    m_app.PrintEmptySizes = setting(QStringLiteral("重量の無い太さの印字"), 0);
    m_app.Suuryou_Title = static_cast<int16_t>(setting(QStringLiteral("数量表タイトル"), 1));
    // Titles 1 and 2 leave the text empty in m_app, though the INI file keeps the last one
    // written.
    m_app.Suuryou_TitleText = m_app.Suuryou_Title == 3
                                  ? Ini::GetPrivateProfileString(QStringLiteral("zev"), QStringLiteral("数量表印字タイトル"),
                                                                 QString(), kZavuvIni, 256)
                                  : QString();
    navigator().unload(formName());
}

} // namespace qmv::dorvan
