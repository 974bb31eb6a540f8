#pragma once
// Reading columns that may be Null: a Null stays apart from an empty text or
// a 0, so each reader can apply its own rule for it.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace qmv::shared {

inline std::optional<QString> optText(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

inline std::optional<int32_t> optInt(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return static_cast<int32_t>(v.toLongLong());
}

} // namespace qmv::shared
