#include "platform/core/IniFile.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <vector>

namespace qmv::Ini {
namespace {

// Only blanks and tabs are trimmed: a full-width space in a value is data.
QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw;  // as read, so lines we do not touch are written back byte for byte
    Kind kind = Other;
    QString name;    // section or key name
    QString value;   // key value, trimmed and unquoted
};

Line classify(const QByteArray& raw)
{
    Line line;
    line.raw = raw;
    // Decoded before looking for "[", "]" and "=": those bytes also occur as
    // the second byte of double-byte CP932 characters.
    const QString t = trimBlanks(vb::FromCp932(raw));
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    } else if (!t.startsWith(QLatin1Char(';'))) {
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq > 0) {
            line.kind = Line::Key;
            line.name = trimBlanks(t.left(eq));
            QString v = trimBlanks(t.mid(eq + 1));
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2);
            line.value = v;
        }
    }
    return line;
}

class Document {
public:
    explicit Document(const QString& path) : m_path(path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            // A file that is there but cannot be read must not be replaced by
            // one holding only the key being written.
            m_readable = !f.exists();
            return;
        }
        const QByteArray all = f.readAll();
        if (all.isEmpty())
            return;
        const QList<QByteArray> parts = all.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QByteArray raw = parts.at(i);
            if (i == parts.size() - 1 && raw.isEmpty())
                break;  // the file's final line end
            if (raw.endsWith('\r'))
                raw.chop(1);
            m_lines.push_back(classify(raw));
        }
    }

    // [header, end) of the first section with that name.
    std::optional<std::pair<qsizetype, qsizetype>> section(const QString& name) const
    {
        const QString want = trimBlanks(name);
        for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
            if (m_lines[i].kind != Line::Section || m_lines[i].name.compare(want, Qt::CaseInsensitive) != 0)
                continue;
            qsizetype end = i + 1;
            while (end < qsizetype(m_lines.size()) && m_lines[end].kind != Line::Section)
                ++end;
            return std::make_pair(i, end);
        }
        return std::nullopt;
    }

    std::optional<qsizetype> key(const QString& sectionName, const QString& keyName) const
    {
        const auto s = section(sectionName);
        if (!s)
            return std::nullopt;
        const QString want = trimBlanks(keyName);
        for (qsizetype i = s->first + 1; i < s->second; ++i)
            if (m_lines[i].kind == Line::Key && m_lines[i].name.compare(want, Qt::CaseInsensitive) == 0)
                return i;
        return std::nullopt;
    }

    const std::vector<Line>& lines() const { return m_lines; }

    void set(const QString& sectionName, const QString& keyName, const QString& value)
    {
        if (const auto k = key(sectionName, keyName)) {
            // The stored spelling of the key stays, so the file never holds it twice.
            m_lines[*k] = classify(vb::ToCp932(m_lines[*k].name + QLatin1Char('=') + value));
            return;
        }
        const Line newLine = classify(vb::ToCp932(trimBlanks(keyName) + QLatin1Char('=') + value));
        if (const auto s = section(sectionName)) {
            // After the section's last non-blank line, so the blank line that
            // separates it from the next section stays where it was.
            qsizetype at = s->second;
            while (at - 1 > s->first && trimBlanks(QString::fromLatin1(m_lines[at - 1].raw)).isEmpty())
                --at;
            m_lines.insert(m_lines.begin() + at, newLine);
            return;
        }
        m_lines.push_back(classify(vb::ToCp932(QLatin1Char('[') + trimBlanks(sectionName) + QLatin1Char(']'))));
        m_lines.push_back(newLine);
    }

    bool removeKey(const QString& sectionName, const QString& keyName)
    {
        const auto k = key(sectionName, keyName);
        if (!k)
            return false;
        m_lines.erase(m_lines.begin() + *k);
        return true;
    }

    bool removeSection(const QString& sectionName)
    {
        const auto s = section(sectionName);
        if (!s)
            return false;
        m_lines.erase(m_lines.begin() + s->first, m_lines.begin() + s->second);
        return true;
    }

    // Through a temporary file in the same folder and a rename, so a crash or
    // a full disk leaves the old file whole.
    bool save() const
    {
        if (!m_readable)
            return false;
        const QFileInfo info(m_path);
        if (!QDir().mkpath(info.absolutePath()))
            return false;
        QByteArray out;
        for (const Line& l : m_lines) {
            out += l.raw;
            out += "\r\n";
        }
        QSaveFile f(m_path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        if (f.write(out) != out.size()) {
            f.cancelWriting();
            f.commit();
            return false;
        }
        return f.commit();
    }

private:
    QString m_path;
    std::vector<Line> m_lines;
    bool m_readable = true;
};

bool breaksLine(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

bool writable(const QString& section, const QString& key, const QString& value)
{
    return !breaksLine(section) && !breaksLine(key) && !breaksLine(value)
           && !section.contains(QLatin1Char(']')) && !key.contains(QLatin1Char('='))
           && !trimBlanks(key).isEmpty() && !trimBlanks(key).startsWith(QLatin1Char(';'))
           && !trimBlanks(key).startsWith(QLatin1Char('['));
}

QString cut(const QString& value, int bufferSize)
{
    if (bufferSize <= 1)
        return {};
    // No CP932 character takes more than two bytes per UTF-16 unit.
    if (value.size() * 2 <= bufferSize - 1)
        return value;
    return vb::LeftB(value, bufferSize - 1);
}

} // namespace

QString readNative(const QString& nativePath, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize)
{
    const Document doc(nativePath);
    const auto k = doc.key(section, key);
    return cut(k ? doc.lines()[*k].value : defaultValue, bufferSize);
}

bool writeNative(const QString& nativePath, const QString& section, const QString& key,
                 const QString& value)
{
    if (!writable(section, key, value))
        return false;
    Document doc(nativePath);
    doc.set(section, key, value);
    return doc.save();
}

bool deleteKeyNative(const QString& nativePath, const QString& section, const QString& key)
{
    Document doc(nativePath);
    return !doc.removeKey(section, key) || doc.save();
}

bool deleteSectionNative(const QString& nativePath, const QString& section)
{
    Document doc(nativePath);
    return !doc.removeSection(section) || doc.save();
}

QStringList sectionKeysNative(const QString& nativePath, const QString& section)
{
    const Document doc(nativePath);
    QStringList out;
    if (const auto s = doc.section(section))
        for (qsizetype i = s->first + 1; i < s->second; ++i)
            if (doc.lines()[i].kind == Line::Key)
                out << doc.lines()[i].name;
    return out;
}

QStringList sectionNamesNative(const QString& nativePath)
{
    const Document doc(nativePath);
    QStringList out;
    for (const Line& l : doc.lines())
        if (l.kind == Line::Section)
            out << l.name;
    return out;
}

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& windowsPath,
                                int bufferSize)
{
    return readNative(DataRoot::resolve(windowsPath), section, key, defaultValue, bufferSize);
}

bool WritePrivateProfileString(const QString& section, const QString& key,
                               const QString& value, const QString& windowsPath)
{
    return writeNative(DataRoot::resolve(windowsPath), section, key, value);
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& windowsPath)
{
    return deleteKeyNative(DataRoot::resolve(windowsPath), section, key);
}

bool DeletePrivateProfileSection(const QString& section, const QString& windowsPath)
{
    return deleteSectionNative(DataRoot::resolve(windowsPath), section);
}

QStringList sectionKeys(const QString& section, const QString& windowsPath)
{
    return sectionKeysNative(DataRoot::resolve(windowsPath), section);
}

} // namespace qmv::Ini
