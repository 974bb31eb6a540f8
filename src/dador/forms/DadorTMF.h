#pragma once
// The processing-day launcher: starts the processing-day tally and data
// programs and keeps the one setting they share (standard-length or fitted
// weights). Shown modally over the start form.

#include "dador/DadorApp.h"
#include "zoriri/forms/MenuForm.h"

class QRadioButton;

namespace qmv::dador {

class DadorTMF : public zoriri::MenuForm {
    Q_OBJECT
public:
    DadorTMF(Navigator& nav, DadorApp& app);

    void Form_Load() override;
    void Form_Activate() override;

    inline static const QString kTally = QStringLiteral("\\qmv\\DadorTM\\Osbrin1.exe");

protected:
    // The slot number plain, without leading zeros.
    void showProject() override;

private:
    void runTally(int kind);
    void runBeside(const QString& program);
    void setWeights(int16_t kind);

    QRadioButton* m_tei = nullptr;
    QRadioButton* m_tori = nullptr;
};

} // namespace qmv::dador
