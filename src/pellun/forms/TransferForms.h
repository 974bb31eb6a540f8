#pragma once
// pellun's transfer menu TNSOMENU and its two transfer screens: the whole
// list of the registered name being worked on (TNSO) and one floor of it
// (PGTNSO). The screens are the shared transfer screen with the
// registered-name scope; the menu counts what is left to transfer.

#include "pellun/PellunApp.h"
#include "shared/forms/MenuForm.h"
#include "shared/forms/transfer/TransferScreen.h"

#include <vector>

class QCheckBox;

namespace qmv::pellun {

class TNSOMENU : public shared::MenuForm {
    Q_OBJECT
public:
    TNSOMENU(Navigator& nav, PellunApp& app);

    void Form_Load() override;

    static QString nothingLeftMessage();

    // The name's two transfer screens: the button that opens each, its key,
    // its row in the menu's first column, its caption, the form, and whether
    // it is the floor transfer.
    struct TransferScreenEntry {
        const char* button;
        int key;
        int row;
        const char* caption;
        const char* form;
        bool byFloor;
    };
    static const std::vector<TransferScreenEntry>& transferScreens();

protected:
    bool programEnding() const override { return m_app.ending; }

private:
    // Whether the name has rows a transfer would take; nullopt when the
    // project database could not be read (said already).
    std::optional<bool> somethingToTransfer();
    void open(const QString& form);

    PellunApp& m_app;
    QCheckBox* m_neji = nullptr;
};

// The transfer screens' context in pellun: the registered name (and, for the
// floor transfer, the floor and the whole list as its range) scope every
// plan; in shipping-date mode the floor and the shipping date are asked.
shared::forms::TransferContext pellunTransferContext(PellunApp& app, bool byFloor);

void registerTransferForms(Navigator& nav, PellunApp& app);

} // namespace qmv::pellun
