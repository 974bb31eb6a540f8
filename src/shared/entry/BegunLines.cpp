#include "shared/entry/BegunLines.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ListRows.h"
#include "shared/RunLock.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QtDebug>

namespace qmv::shared::entry {

using shared::list::ListLine;
using shared::list::ListRepository;
using shared::list::RemovedRow;

namespace {

bool above0(const shared::list::OptInt& v)
{
    return v && *v > 0;
}

EndTest testOfScreen(const QString& screen)
{
    return screen == kWeightEntryScreen ? EndTest::WeightEntry : EndTest::ProcessingList;
}

// The lock an opening holds for as long as it runs, beside the day log.
QString lockPath(const QString& projectFolder, const QString& opening)
{
    return openingLockPath(projectFolder, opening);
}

QVariant id(int64_t rowId)
{
    return QVariant::fromValue<qlonglong>(rowId);
}

// The line with the figures it took over and never confirmed left out.
ListLine withoutUnconfirmed(const ListLine& line, const QSet<QString>& fields)
{
    ListLine given = line;
    for (const QString& field : fields) {
        if (field == QStringLiteral("伸切寸"))
            given.kirisun.reset();
        else if (field == QStringLiteral("本数"))
            given.honsu.reset();
        else if (field == QStringLiteral("ヶ所"))
            given.kasho.reset();
    }
    return given;
}

QString fieldList(const QSet<QString>& fields)
{
    QStringList names(fields.begin(), fields.end());
    names.sort();
    return names.join(u',');
}

QSet<QString> fieldSet(const QString& list)
{
    const QStringList names = list.split(u',', Qt::SkipEmptyParts);
    return QSet<QString>(names.begin(), names.end());
}

} // namespace

bool passesEndTest(EndTest test, const ListLine& line)
{
    if (line.gyoStatus == shared::list::kBlankLineStatus)
        return true;
    if (test == EndTest::WeightEntry)
        return line.honsu.has_value() || line.kirisun.has_value();
    return above0(line.kirisun) && above0(line.honsu) && above0(line.kasho) && above0(line.goukei)
           && !line.teijyakuHon.trimmed().isEmpty();
}

bool BegunLines::passes(const ListLine& line) const
{
    const auto marks = m_unconfirmed.constFind(line.rowId);
    if (marks == m_unconfirmed.constEnd() || marks->isEmpty())
        return passesEndTest(m_test, line);
    return passesEndTest(m_test, withoutUnconfirmed(line, *marks));
}

void BegunLines::prefilled(int64_t rowId, const QString& field)
{
    m_unconfirmed[rowId].insert(field);
}

void BegunLines::accepted(int64_t rowId, const QString& field)
{
    const auto marks = m_unconfirmed.find(rowId);
    if (marks == m_unconfirmed.end())
        return;
    if (!marks->remove(field))
        return;
    const QString left = fieldList(*marks);
    if (marks->isEmpty())
        m_unconfirmed.erase(marks);
    if (rowId != 0 && m_recording && m_db && m_rows.contains(rowId)) {
        try {
            m_db->exec(QStringLiteral("UPDATE %1 SET 未確定 = ? WHERE 行ID = ?").arg(Database::quote(kBegunLinesTable)),
                       {left, id(rowId)});
        } catch (const std::exception& e) {
            // Judged by what it holds should the program stop before leaving.
            qWarning() << "the record of new lines of" << m_db->path() << "not written:" << e.what();
        }
    }
}

BegunLines::BegunLines(EndTest test, QString screen) : m_test(test), m_screen(std::move(screen)) {}

BegunLines::~BegunLines()
{
    release();
}

void BegunLines::letGo()
{
    m_rows.clear();
    m_unconfirmed.clear();
    release();
}

bool BegunLines::begunElsewhere(int64_t rowId) const
{
    return m_elsewhere.contains(rowId);
}

void BegunLines::release()
{
    m_recording = false;
    m_hold.reset();
    m_db.reset();
}

std::vector<RemovedRow> BegunLines::open(Session& s, const QString& projectFolder, std::shared_ptr<OpeningHold> hold)
{
    release();
    m_rows.clear();
    m_unconfirmed.clear();
    m_elsewhere.clear();
    std::vector<RemovedRow> removed;
    if (!hold) {
        QString refusal;
        hold = OpeningHold::take(projectFolder, QString(), &refusal);
        if (hold && !hold->takeOwn(&refusal))
            hold.reset();
        if (!hold)
            qWarning().noquote() << "this opening holds no lock of its list:" << refusal;
    }
    // Held until the opening ends, whatever becomes of its record.
    m_hold = std::move(hold);
    if (!s.dbGenba)
        return removed;
    Database& db = *s.dbGenba;
    try {
        if (!db.tableExists(kBegunLinesTable))
            db.createTable(schema::table(kBegunLinesTable));
        m_db = s.dbGenba;
        // Without its own lock an opening writes no record: another opening
        // would take it for one whose program has gone.
        m_recording = m_hold && m_hold->ownHeld();
        m_opening = m_recording ? m_hold->id() : QString();
        if (!m_recording)
            qWarning() << "the new lines of this opening are not kept with the list: no lock in" << projectFolder;
    } catch (const std::exception& e) {
        qWarning() << "the new lines of this opening are not kept with the list:" << e.what();
        // The list's locks stay: the list is open all the same.
        m_recording = false;
        m_db.reset();
        return removed;
    }

    // The openings the record names, with their screens and lines.
    struct Opening {
        QString screen;
        QList<std::pair<int64_t, QSet<QString>>> rows;  // with the figures not confirmed
    };
    QMap<QString, Opening> openings;
    try {
        for (const QVariantMap& r : db.rows(QStringLiteral("SELECT 行ID, 入力ID, 画面, 未確定 FROM %1 ORDER BY 行ID")
                                                .arg(Database::quote(kBegunLinesTable)))) {
            Opening& o = openings[r.value(QStringLiteral("入力ID")).toString()];
            o.screen = r.value(QStringLiteral("画面")).toString();
            o.rows.append({r.value(QStringLiteral("行ID")).toLongLong(), fieldSet(r.value(QStringLiteral("未確定")).toString())});
        }
    } catch (const std::exception& e) {
        qWarning() << "the record of new lines of" << db.path() << "not read:" << e.what();
        return removed;
    }
    for (auto it = openings.constBegin(); it != openings.constEnd(); ++it) {
        if (it.key() == m_opening)
            continue;
        if (!isOpeningId(it.key())) {
            // A damaged or hand-edited record names no opening, and no lock
            // to judge it by: its lines stay as they are, whatever they
            // hold, and the entry goes on. Said once: the rows go from the
            // record (the lines stay in the list).
            passOver(db, it.key());
            continue;
        }
        // Held while its program runs (here or on another machine); taken,
        // the opening has gone and what it began is judged here.
        shared::RunLock theirs(lockPath(projectFolder, it.key()));
        if (!theirs.tryLock()) {
            // Another opening is typing them: not this one's to reopen.
            for (const auto& row : it->rows)
                m_elsewhere.insert(row.first);
            continue;
        }
        try {
            const EndTest test = testOfScreen(it->screen);
            const ListRepository list(db);
            QList<int64_t> failing;
            for (const auto& [row, unconfirmed] : it->rows)
                if (const auto line = list.byRowId(row); line && !passesEndTest(test, withoutUnconfirmed(*line, unconfirmed)))
                    failing.append(row);
            const std::vector<RemovedRow> gone = shared::removeBegunLines(s, kInterruptedLineLog, failing);
            removed.insert(removed.end(), gone.begin(), gone.end());
            db.exec(QStringLiteral("DELETE FROM %1 WHERE 入力ID = ?").arg(Database::quote(kBegunLinesTable)), {it.key()});
        } catch (const std::exception& e) {
            // Left as it is: the next opening tries again.
            qWarning() << "the new lines of a stopped entry of" << db.path() << "not cleared:" << e.what();
        }
    }
    if (m_recording)
        removeLocksOfGoneOpenings(QFileInfo(m_hold->ownLockPath()).absolutePath(), m_hold->ownLockPath());
    return removed;
}

void BegunLines::passOver(Database& db, const QString& opening)
{
    shared::logFailure(m_screen, std::runtime_error(QStringLiteral("%1 の入力ID「%2」は入力のIDではありません。その行は残します")
                                                         .arg(kBegunLinesTable, opening.left(80))
                                                         .toStdString()));
    try {
        const QString table = Database::quote(kBegunLinesTable);
        if (opening.isEmpty())
            db.exec(QStringLiteral("DELETE FROM %1 WHERE 入力ID IS NULL OR 入力ID = ''").arg(table));
        else
            db.exec(QStringLiteral("DELETE FROM %1 WHERE 入力ID = ?").arg(table), {opening});
    } catch (const std::exception& e) {
        qWarning() << "the record of new lines of" << db.path() << "not cleared:" << e.what();
    }
}

void BegunLines::record(Database& db, int64_t rowId) const
{
    if (!m_recording)
        return;
    db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (行ID, 入力ID, 画面, 未確定) VALUES (?, ?, ?, ?)")
                .arg(Database::quote(kBegunLinesTable)),
            {id(rowId), m_opening, m_screen, fieldList(m_unconfirmed.value(0))});
}

void BegunLines::stored(int64_t rowId)
{
    if (!m_rows.contains(rowId))
        m_rows.append(rowId);
    // The line in hand was this one: what it took over unconfirmed stays so.
    if (const auto inHand = m_unconfirmed.constFind(0); inHand != m_unconfirmed.constEnd()) {
        m_unconfirmed.insert(rowId, *inHand);
        m_unconfirmed.remove(0);
    }
}

QList<int64_t> BegunLines::failing(Database& db) const
{
    QList<int64_t> out;
    if (m_rows.isEmpty())
        return out;
    const ListRepository list(db);
    for (int64_t row : m_rows)
        if (const auto line = list.byRowId(row); line && !passes(*line))
            out.append(row);
    return out;
}

void BegunLines::settled(Database& db, const QList<int64_t>& removed, bool ending)
{
    if (ending) {
        m_rows.clear();
        m_unconfirmed.clear();
    } else {
        for (int64_t row : removed) {
            m_rows.removeAll(row);
            m_unconfirmed.remove(row);
        }
    }
    if (m_recording) {
        try {
            const QString table = Database::quote(kBegunLinesTable);
            if (ending) {
                db.exec(QStringLiteral("DELETE FROM %1 WHERE 入力ID = ?").arg(table), {m_opening});
            } else {
                Transaction tx(db);
                for (int64_t row : removed)
                    db.exec(QStringLiteral("DELETE FROM %1 WHERE 行ID = ?").arg(table), {id(row)});
                tx.commit();
            }
        } catch (const std::exception& e) {
            // What is left names lines that are gone or stay: the next
            // opening passes over them.
            qWarning() << "the record of new lines of" << db.path() << "not cleared:" << e.what();
        }
    }
    if (ending)
        release();
}

} // namespace qmv::shared::entry
