#include "zoriri/engine/entry/BegunLines.h"

namespace qmv::zoriri::entry {

void BegunLines::stored(int64_t rowId)
{
    if (m_inHandFinished) {
        // The finished line is stored once; the next one starts unfinished.
        m_inHandFinished = false;
        m_unfinished.removeAll(rowId);
        return;
    }
    if (!m_unfinished.contains(rowId))
        m_unfinished.append(rowId);
}

} // namespace qmv::zoriri::entry
