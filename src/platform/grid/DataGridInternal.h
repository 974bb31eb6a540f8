#pragma once
// Shared by the grid's own source files (DataGrid*.cpp) only.

#include "platform/grid/DataGrid.h"

namespace qmv {

// Dispatch scope: code running inside it is "inside a grid event", so the
// moves it asks for wait in the queue.

class DataGrid::EventScope {
public:
    explicit EventScope(DataGrid* g) : m_g(g) { ++m_g->m_depth; }
    ~EventScope() { --m_g->m_depth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    DataGrid* m_g;
};

} // namespace qmv
