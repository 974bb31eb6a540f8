#pragma once
// What pellun adds to a stock transfer: the rows of the current registered
// name (and of the chosen floor), daily entries carrying the name's number
// and text in shipping-date mode, no stock-management log. The transfer
// screens and the shipping-date correction's hidden transfer build their
// requests here, so both post a name the same way.

#include "shared/tally/Transfer.h"

#include <QString>

#include <cstdint>

namespace qmv::pellun {

struct PellunApp;

// The switches of pellun's transfers: threaded bars by the menu's box, no
// log, the stock database's drive.
shared::tally::TransferSwitches nameTransferSwitches(const PellunApp& app);

// Narrows a request to the current registered name (and, by floor, to
// TensoKai over the name's whole list unless a range is given); in
// shipping-date mode the daily entries carry the name's number and text.
void applyNamePolicy(PellunApp& app, shared::tally::TransferRequest& request, bool byFloor);

// Do_Tenso of the current registered name with the figures planned now:
// the project's rows are opened, held, planned and committed in one go.
// Returns what to say: "転送終了" after the commit, or why nothing was posted.
QString transferCurrentName(PellunApp& app, int32_t project, int32_t yard, const QString& date);

} // namespace qmv::pellun
