#pragma once
// The tally print options "その他設定": how the date is written (日付表記),
// which weights the tally tables print (対比表項目) and the title of the
// material table (数量表タイトル). Each click stores its key at once and sets
// the program-wide value; the screen keeps nothing of its own. The keys live
// in the switch table, so every program of the suite reads them one way.

#include "platform/ui/Form.h"

#include <cstdint>

namespace qmv::shared {

// The program-wide values the screen sets (the program's own variables).
struct TallyPrintOptions {
    int16_t* Hizuke_Hyouki = nullptr;
    int16_t* Taihi_Koumoku = nullptr;
    int16_t* Suuryou_Title = nullptr;
};

// Reads the three keys into the program's values (a stored value that is no
// whole number reads as 1).
void readTallyPrintOptions(const TallyPrintOptions& options);

class SETJS : public Form {
    Q_OBJECT
public:
    SETJS(Navigator& nav, TallyPrintOptions options);

    void Form_Load() override;
    bool Form_KeyDown(int vbKey, int shift) override;

private:
    void choose(const char* switchName, int16_t* value, int16_t chosen);
    void btnExit_Click();

    TallyPrintOptions m_options;
};

} // namespace qmv::shared
