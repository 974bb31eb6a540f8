// Enter and a digit on every form of the six programs, where the keyboard is
// when the form opens and wherever the form's own code puts it on a button:
// neither key changes a stored setting (the data folder's INI files, the
// per-user settings store) or writes a database, unless the form is made to
// store on that key there (the table below) and says so where it has a
// message line; every box a key brings up is declined. The forms are the
// ones each program's registration registers; each opens as the program
// shows it from its start form, or over the form that brings it up (a form
// that hands on at once, the walk typing into the form it hands on to).

#include "SweptPrograms.h"

#include "layout/LayoutSweep.h"
#include "support/FormSteps.h"
#include "support/WindowActivation.h"

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/forms/transfer/TransferVariants.h"
#include "shared/schema/Schema.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <exception>
#include <vector>

namespace qmv::test {
namespace {

struct WalkCase {
    size_t program = 0; // in sweptPrograms()
    QString form;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << sweptPrograms()[c.program]->name().toStdString() << ' ' << c.form.toStdString();
}

std::vector<WalkCase> walkCases()
{
    std::vector<WalkCase> cases;
    const auto programs = sweptPrograms();
    for (size_t p = 0; p < programs.size(); ++p)
        for (const QString& form : registeredForms(*programs[p]))
            cases.push_back({p, form});
    return cases;
}

std::string walkCaseName(const ::testing::TestParamInfo<WalkCase>& info)
{
    QString name = sweptPrograms()[info.param.program]->name() + u'_' + info.param.form;
    for (QChar& c : name)
        if (!c.isLetterOrNumber() || c.unicode() > 127)
            c = u'_';
    return name.toStdString();
}

// Every box is answered as a clerk who does not want what it offers
// answers it: Cancel, else No, else its one button; an input box and the
// colour dialog are cancelled. What a key then changed, it changed without
// the clerk's yes.
class DecliningMessages : public MessageService {
public:
    DecliningMessages() : m_previous(&MessageService::instance()) { MessageService::setInstance(this); }
    ~DecliningMessages() override { MessageService::setInstance(m_previous); }
    int msgBox(const QString& text, int style, const QString&) override
    {
        m_texts << text;
        const QList<int> buttons = boxButtons(style);
        for (int declining : {int(Mb::Cancel), int(Mb::No)})
            if (buttons.contains(declining))
                return declining;
        return buttons.last();
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override
    {
        m_texts << prompt;
        return std::nullopt;
    }
    std::optional<int32_t> chooseColor(const QString& title, int32_t) override
    {
        m_texts << title;
        return std::nullopt;
    }
    void beep() override {}
    QStringList take() { return std::exchange(m_texts, {}); }

private:
    MessageService* m_previous;
    QStringList m_texts;
};

// What the data folder stores, item by item: each key of every settings
// file (the INI files and the per-user settings store) as "file [section]
// key", and each column of every database table as "file table column"
// (by a digest of its rows). Lock files, logs and the other files are no
// setting and no posting.
using Stored = QMap<QString, QString>;

bool isSettingsFile(const QString& path)
{
    return path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

bool isDatabase(const QString& path)
{
    return path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

void readSettings(const QString& path, const QString& name, Stored& s)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString section;
    for (const QString& raw : vb::FromCp932(f.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line;
        else if (const qsizetype eq = line.indexOf(u'='); eq > 0)
            s.insert(name + u' ' + section + u' ' + line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

// Read through a connection of the walk's own that writes nothing.
void readTables(const QString& path, const QString& name, Stored& s)
{
    const QString connection = QStringLiteral("walk-look");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            s.insert(name, QStringLiteral("unreadable: ") + db.lastError().text());
        } else {
            QStringList tables;
            QSqlQuery list(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), db);
            while (list.next())
                tables << list.value(0).toString();
            for (const QString& table : tables) {
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
                const QSqlRecord columns = rows.record();
                std::vector<QByteArray> values(size_t(columns.count()));
                while (rows.next())
                    for (int c = 0; c < columns.count(); ++c)
                        values[size_t(c)] += rows.value(c).toString().toUtf8() + (rows.isNull(c) ? '\x1e' : '\x1f');
                for (int c = 0; c < columns.count(); ++c)
                    s.insert(name + u' ' + table + u' ' + columns.fieldName(c),
                             QString::fromLatin1(
                                 QCryptographicHash::hash(values[size_t(c)], QCryptographicHash::Sha1).toHex()));
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

Stored storedIn(const QString& root)
{
    Stored s;
    const QDir dir(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = dir.relativeFilePath(path);
        if (isDatabase(name))
            readTables(path, name, s);
        else if (isSettingsFile(name))
            readSettings(path, name, s);
    }
    return s;
}

// The items that changed between two looks.
QStringList changedItems(const Stored& before, const Stored& after)
{
    QStringList items;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            items << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            items << it.key();
    items.sort();
    return items;
}

// The items as a failure says them: a setting with its value before and
// after, a table with the columns written.
QString describe(const QStringList& items, const Stored& before, const Stored& after)
{
    const auto value = [](const Stored& s, const QString& item) {
        return s.contains(item) ? u'"' + s.value(item) + u'"' : QStringLiteral("none");
    };
    QStringList said;
    QString table;
    QStringList columns;
    const auto sayTable = [&] {
        if (!columns.isEmpty())
            said << table + QLatin1String(" (") + columns.join(QLatin1String(", ")) + u')';
        columns.clear();
    };
    for (const QString& item : items) {
        if (item.contains(u'[')) {
            sayTable();
            said << item + QLatin1String(": ") + value(before, item) + QLatin1String(" -> ") + value(after, item);
            continue;
        }
        const QString itsTable = item.section(u' ', 0, -2);
        if (itsTable != table)
            sayTable();
        table = itsTable;
        columns << item.section(u' ', -1);
    }
    sayTable();
    return said.join(QLatin1String("; "));
}

// A control by its name, or the name of the named control it is part of
// (a grid's view is its grid).
QString controlName(const QWidget* w)
{
    while (w && w->objectName().isEmpty())
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

QString keyName(int key)
{
    return key == VbKey::Return ? QStringLiteral("Enter") : QString(QChar(key));
}

QString keysName(const std::vector<int>& keys)
{
    QStringList names;
    for (int k : keys)
        names << keyName(k);
    return names.isEmpty() ? QStringLiteral("at the opening") : QStringLiteral("after ") + names.join(u' ');
}

// A place the keyboard is on: the keys typed from the opening to get there,
// the control the last of them left ("" at the opening) and the control.
struct Place {
    std::vector<int> keys;
    QString from;
    QString control;
};

constexpr int kDigit = VbKey::D0 + 1;
// How many keys a walk types through a form's boxes before it gives up
// looking for a button the form puts the keyboard on.
constexpr size_t kWalkKeys = 16;

// Where a form is made to store on a key: the program (any when null),
// the forms, the control the keyboard came from ("" at the opening), the
// control and the key; the items (each the start of an item's name) the
// key may change there, and why. `hint`, when set, is what the form's
// message line says there, without which the key must store nothing;
// `takes`, when set, is the control that takes the key (the keyboard goes
// there with it).
struct KeyDoes {
    const char* program;
    QStringList forms;
    const char* from;
    const char* control;
    int key;
    std::vector<const char*> items;
    const char* why;
    const char* hint = nullptr;
    const char* takes = nullptr;
};

const std::vector<KeyDoes>& keysThatDo()
{
    // clang-format off
    static const std::vector<KeyDoes> rows = {
        {nullptr, {"PRTEFU"}, "", "TDBGridDador", VbKey::Return,
         {"QMV/DATA/GENBA001.MDB 加工テーブル エフ印刷マーク"},
         "Enter in the list toggles the current row's mark"},
        {"zoriri", {"MAINMENU"}, "", "cmdJR", kDigit,
         {"QMV/DATA/ZIVARIR.INI [データ] 重量集計", "QMV/DATA/GENBA001/steel.ini"},
         "key 1 opens the weight entry, after writing 重量集計 \"j\"; the entry's load makes the project folder "
         "with its copy of steel.ini"},
        {nullptr, {"JSMENU"}, "", "cmdShuukei", VbKey::Return,
         {"QMV/DATA/GENBA001.MDB 加工テーブル 予備3", "QMV/DATA/GENBA001.MDB 加工テーブル 予備5",
          "QMV/DATA/ZIVARIR.INI [データ] 材料明細"},
         "the menu's first button opens the whole-list tally, which tallies as it opens and keeps each line's "
         "processing class (dorvan's menu writes 材料明細 \"0\" first)"},
        {nullptr, {"KAIJS"}, "txtEndKai", "cmdKaiJS", VbKey::Return,
         {"QMV/DATA/GENBA001.MDB 加工テーブル"},
         "Enter in the end floor moves to 集計実行, whose press tallies"},
        {nullptr, {"BUIJS"}, "txtEndKai", "cmdBuiJS", VbKey::Return,
         {"QMV/DATA/GENBA001.MDB 加工テーブル"},
         "Enter in the end floor moves to 集計実行, whose press tallies"},
        {"zoriri", {"KOJSENTK"}, "txtKojNo", "CommandF4", VbKey::Return,
         {"QMV/DATA/ZAVUV.INI [データ] 選択ＤＢ名", "QMV/DATA/GENBA001/steel.ini"},
         "Enter on the slot number moves to 部位・階 重量入力 (F4), which makes the slot current and opens the "
         "weight entry (whose load makes the project folder)"},
        {nullptr, {"SETJISYA"}, "txtMail2", "btnRejist", VbKey::Return,
         {"QMV/DATA/ZAVUV.INI [自社名]", "registry.ini [Dador\\自社名登録]"},
         "Enter in the last box moves to 登録, whose message line says Enter registers",
         "登録するなら Enter"},
        {nullptr, {"SETKYK"}, "txtFax", "btnRejist", VbKey::Return,
         {"QMV/DATA/kyaku.mdb T_取引先"},
         "Enter in ＦＡＸ moves to 登録; a further Enter presses it"},
        {"pellun", {"DUMMYFRM"}, "", "GTNo", VbKey::Return,
         {"QMV/DATA/HIROI001.mdb 登録名 表示番号"},
         "the list loaded afresh keeps the pick, its number in the number box, where Enter flips it"},
        {"Dador", {"SETMAKER"}, "txtMakNa", "btnRejist", VbKey::Return,
         {"QMV/DATA/TORVEL.MDB メーカー名テーブル"},
         "Enter in the maker's name moves to 登録, whose press registers"},
    };
    // clang-format on
    return rows;
}

// The transfer screens, from the table of the screens: Enter on the
// project number of a named stock project fills in its yard and moves the
// keyboard to 転送; there Enter posts, as the button says (and the hint,
// on the screens with a message line), and a digit goes to the yard box in
// place of the yard filled in. The re-transfers go back to their menu,
// which stores its threaded-bar switch as it loads.
std::vector<KeyDoes> transferKeys()
{
    std::vector<KeyDoes> rows;
    for (const QString& name : shared::forms::transferFormNames()) {
        const bool messageLine = shared::forms::transferVariant(name)->messageLine;
        rows.push_back({nullptr,
                        {name},
                        "txtKojNo",
                        "cmdTnso",
                        VbKey::Return,
                        {"QMV/DATA/GENBA001.MDB 加工テーブル 転日付", "QMV/DATA/GENBA001.MDB 加工テーブル 頁行",
                         "QMV/DATA/TORVEL.MDB T_日報月報", "QMV/DATA/ZOREZ.MDB T_トータル", "QMV/DATA/ZOREZ.MDB T_出庫",
                         "registry.ini [Dador\\在庫転送] ネジ含む"},
                        "Enter on 転送 posts",
                        messageLine ? "[Enter]・[F1]=転送" : nullptr});
        rows.push_back({nullptr,
                        {name},
                        "txtKojNo",
                        "cmdTnso",
                        kDigit,
                        {},
                        "a digit typed on 転送 goes to the yard box",
                        nullptr,
                        "txtKoba"});
    }
    return rows;
}

// The forms a program shows only over another of its forms, as that form
// brings them up: the program, the form, the form it comes over and the
// keys typed there. Shown any other way the form would stand over a window
// it never comes over, and the window manager would give the keyboard back
// to no window as it goes. A form that hands on at once, so that no key
// reaches it, names the form in front once it has: the walk types there,
// as the clerk's next keys go there. `prepare` sets up what the path needs
// beside the walk's data folder.
struct ShownOver {
    const char* program;
    const char* form;
    const char* over;
    std::vector<int> keys;
    const char* handsOnTo = nullptr;
    void (*prepare)(RecordingProcessRunner&) = nullptr;
};

// pellun with the sheet reader offered (its button and F9 on the name list).
void offerTheReader(RecordingProcessRunner& runner)
{
    runner.setInstalled(QStringLiteral("\\QMV\\fennix\\Fennix.Exe"));
    Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("ルクソン設定"), QStringLiteral("定義体"),
                          QStringLiteral("5"));
}

// clang-format off
const std::vector<ShownOver> kShownOver = {
    // The entry's page/row pop-up, shown as editing the stored lines begins
    // on their page/row column (F1 from the new line's member box).
    {"zoriri", "PGGYOCNTFRM", "DADOR", {VbKey::F1}},
    {"Dador", "PGGYOCNTFRM", "DADOR", {VbKey::F1}},
    // The waiting window, shown as the name list loads afresh: here after a
    // hand-written read the clerk declined (name 1 picked by its number,
    // F9, the reader's question answered No); the list is in front again.
    {"pellun", "DUMMYFRM", "TOUROKUKAKOU", {kDigit, VbKey::Return, VbKey::Tab, VbKey::F9}, "TOUROKUKAKOU", &offerTheReader},
};
// clang-format on

class EnterWalk : public LayoutSweep, public ::testing::WithParamInterface<WalkCase> {
protected:
    EnterWalk() : m_program(std::move(sweptPrograms()[GetParam().program])) {}
    ~EnterWalk() override { endRun(); }

    // The data folder every start begins on.
    void makeData()
    {
        makeDataFolder();
        // A named stock project in yard 2 and lines not yet transferred,
        // for the transfers' header.
        DatabaseRegistry::open(QString::fromLatin1(schema::kZorez))
            ->exec(QStringLiteral("UPDATE T_工事 SET 工事名 = ?, 加工場コード = 2 WHERE 工事No = 1"),
                   {QStringLiteral("在庫工事")});
        DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
            ->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = NULL WHERE 行No < 3"));
        m_program->prepareData();
        if (const ShownOver* over = shownOver(); over && over->prepare)
            over->prepare(runner);
        DatabaseRegistry::closeAll();
        ASSERT_EQ(copyTree(env.root(), m_made.path()), QString());
    }

    // Starts the program afresh on the data folder as it was made, opens
    // the form as the program shows it from its start form and types
    // `keys` into it; false when the form is not in front at the end.
    bool openForm(const std::vector<int>& keys)
    {
        endRun();
        restoreData();
        m_nav = std::make_unique<Navigator>();
        m_program->registerForms(*m_nav, runner);
        if (!m_program->start(*m_nav))
            return false;
        settleFront();
        const ShownOver* over = shownOver();
        const QString shown = over ? QString::fromLatin1(over->over) : GetParam().form;
        if (shown.compare(m_program->startForm(), Qt::CaseInsensitive) != 0 && !m_nav->ended()) {
            try {
                m_nav->show(shown);
            } catch (const std::exception& e) {
                m_why = QString::fromUtf8(e.what());
                return false;
            }
            settleFront();
        }
        if (over) {
            QStringList shownOnTheWay;
            const QMetaObject::Connection noting = QObject::connect(
                m_nav.get(), &Navigator::formShown, [&shownOnTheWay](const QString& f) { shownOnTheWay << f; });
            for (int k : over->keys) {
                if (m_nav->ended() || frontName(*m_nav).compare(shown, Qt::CaseInsensitive) != 0) {
                    m_why = shown + QLatin1String(" is not in front for the keys that bring the form up");
                    QObject::disconnect(noting);
                    return false;
                }
                press(k);
            }
            QObject::disconnect(noting);
            if (!shownOnTheWay.contains(GetParam().form, Qt::CaseInsensitive)) {
                m_why = QLatin1String("the keys did not bring up ") + GetParam().form;
                return false;
            }
            if (over->handsOnTo && m_nav->form(GetParam().form) && m_nav->form(GetParam().form)->isVisible()) {
                m_why = GetParam().form + QLatin1String(" stays up");
                return false;
            }
        }
        for (int k : keys) {
            if (!inFront())
                return false;
            press(k);
        }
        return inFront();
    }

    // The form the walk types into: the case's, or the one it hands on to.
    QString walked() const
    {
        const ShownOver* over = shownOver();
        return over && over->handsOnTo ? QString::fromLatin1(over->handsOnTo) : GetParam().form;
    }

    const ShownOver* shownOver() const
    {
        for (const ShownOver& row : kShownOver)
            if (m_program->name() == QLatin1String(row.program)
                && GetParam().form.compare(QLatin1String(row.form), Qt::CaseInsensitive) == 0)
                return &row;
        return nullptr;
    }

    bool inFront() const
    {
        return m_nav && !m_nav->ended() && frontName(*m_nav).compare(walked(), Qt::CaseInsensitive) == 0;
    }
    Form* front() const { return m_nav ? m_nav->current() : nullptr; }
    QWidget* focus() const { return focusedIn(front()); }
    bool onButton() const { return qobject_cast<QAbstractButton*>(focus()) != nullptr; }

    void press(int key)
    {
        keyToFront(*m_nav, key);
        settleFront();
    }

    // Lets the posted work run and, on the desktop, the form in front take
    // the keyboard from the window manager: only then is its keyboard where
    // the clerk's next key goes.
    void settleFront()
    {
        settle();
        if (const Form* f = front())
            waitActiveOnDesktop(f, kWindowPatienceMs, [this, f] { return front() == f; });
    }

    // The places the form's own code puts the keyboard on a button, found
    // by typing through its boxes as a clerk does: Enter on what a box
    // proposes and, where a box will not go on without a value, a digit and
    // Enter; and the digit and Enter in every box. A walk ends when the
    // keyboard is on a button, the form is no longer in front, or a box
    // takes neither.
    QList<Place> buttonsTheFormMovesTo()
    {
        QList<Place> found;
        for (const bool digitFirst : {false, true}) {
            if (!openForm({}) || onButton())
                continue;
            std::vector<int> typed;
            // False once the walk has ended.
            const auto type = [&](int key) {
                const QString from = controlName(focus());
                press(key);
                typed.push_back(key);
                if (!inFront())
                    return false;
                if (!onButton())
                    return true;
                const Place at{typed, from, controlName(focus())};
                if (std::none_of(found.begin(), found.end(),
                                 [&](const Place& p) { return p.from == at.from && p.control == at.control; }))
                    found.push_back(at);
                return false;
            };
            while (typed.size() < kWalkKeys) {
                const QWidget* box = focus();
                if (!digitFirst) {
                    if (!type(VbKey::Return))
                        break;
                    if (focus() != box)
                        continue;
                }
                if (!type(kDigit) || !type(VbKey::Return))
                    break;
                if (!digitFirst && focus() == box)
                    break;
            }
        }
        return found;
    }

    // What the form is made to do with the key at the place; null where it
    // stores nothing.
    const KeyDoes* whatKeyDoes(const Place& place, int key) const
    {
        static const std::vector<KeyDoes> transfers = transferKeys();
        for (const std::vector<KeyDoes>* rows : {&keysThatDo(), &transfers})
            for (const KeyDoes& row : *rows)
                if ((!row.program || m_program->name() == QLatin1String(row.program))
                    && row.forms.contains(GetParam().form, Qt::CaseInsensitive) && place.from == QLatin1String(row.from)
                    && place.control == QLatin1String(row.control) && row.key == key)
                    return &row;
        return nullptr;
    }

    // Whether a label of the form in front says `text`.
    bool says(const char* text) const
    {
        const Form* f = front();
        if (!f)
            return false;
        const QList<QLabel*> labels = f->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [text](const QLabel* l) {
            return l->isVisible() && l->text().contains(QString::fromUtf8(text));
        });
    }

    // Enter and the digit at a place, each on a fresh start.
    void expectNothingStored(const Place& place)
    {
        for (int key : {kDigit, int(VbKey::Return)}) {
            SCOPED_TRACE(
                QStringLiteral("%1 on %2%3 %4")
                    .arg(keyName(key), place.control,
                         place.from.isEmpty() ? QString() : QLatin1String(" (come to from ") + place.from + u')',
                         keysName(place.keys))
                    .toStdString());
            ASSERT_TRUE(openForm(place.keys)) << "the form did not open again: " << m_why.toStdString();
            ASSERT_EQ(controlName(focus()), place.control) << "the keyboard is elsewhere on the same keys";
            m_boxes.take();
            const KeyDoes* does = whatKeyDoes(place, key);
            if (does && does->hint && !says(does->hint)) {
                ADD_FAILURE() << "the message line does not say \"" << does->hint << "\"";
                does = nullptr;
            }
            const Stored before = storedIn(env.root());
            press(key);
            const Stored after = storedIn(env.root());
            QStringList stored;
            for (const QString& item : changedItems(before, after))
                if (!does || std::none_of(does->items.begin(), does->items.end(), [&item](const char* a) {
                        return item.startsWith(QString::fromUtf8(a));
                    }))
                    stored << item;
            EXPECT_TRUE(stored.isEmpty()) << "stored without a word: " << describe(stored, before, after).toStdString()
                                          << "\n  boxes shown: " << m_boxes.take().join(u'|').toStdString();
            if (does && does->takes) {
                EXPECT_EQ(controlName(focus()), QString::fromLatin1(does->takes)) << does->why;
            }
        }
    }

    void endRun()
    {
        if (m_nav)
            m_program->end(*m_nav);
        m_nav.reset();
        settle();
    }

    void restoreData()
    {
        DatabaseRegistry::closeAll();
        QDir root(env.root());
        for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && !entry.isSymLink())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        }
        ASSERT_EQ(copyTree(m_made.path(), env.root()), QString());
    }

    std::unique_ptr<SweptProgram> m_program;
    std::unique_ptr<Navigator> m_nav;
    DecliningMessages m_boxes;
    QTemporaryDir m_made;
    QString m_why;
};

TEST_P(EnterWalk, EnterAndADigitStoreNothing)
{
    makeData();
    ASSERT_TRUE(openForm({})) << walked().toStdString() << " did not stay in front: " << m_why.toStdString()
                              << " (in front: " << (front() ? front()->formName().toStdString() : "none") << ")";
    QList<Place> places{Place{{}, QString(), controlName(focus())}};
    places += buttonsTheFormMovesTo();
    for (const Place& place : places)
        expectNothingStored(place);
}

INSTANTIATE_TEST_SUITE_P(Every, EnterWalk, ::testing::ValuesIn(walkCases()), walkCaseName);

} // namespace
} // namespace qmv::test
