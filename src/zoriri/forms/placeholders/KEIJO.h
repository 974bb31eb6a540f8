#pragma once
// Stand-in for the shape input pop-up of the processing-list entry. It keeps
// the contract the entry form relies on: it reads the grid's current line;
// on completion it writes 形状No, 形状Cd (the next picture code), 寸法1 to
// 寸法10 and 伸切寸 into that line; on Esc it sets the entry form's
// KeijoESCF to -1 and makes the page/row column current. Tests script its
// answer; without a script it shows a window that Enter completes with the
// line's own values and Esc leaves.

#include "platform/ui/Form.h"
#include "zoriri/ZoririApp.h"

#include <array>
#include <functional>
#include <optional>

namespace qmv::zoriri {

struct KeijoAnswer {
    int32_t keijoNo = 0;
    std::array<int32_t, 10> sunpo{};
    int32_t kirisun = 0;
};

class KEIJO : public Form {
    Q_OBJECT
public:
    KEIJO(Navigator& nav, ZoririApp& app);

    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // The answer a test gives for the next openings: a shape, or nullopt for Esc.
    using Script = std::function<std::optional<KeijoAnswer>()>;
    static void setScript(Script script);

    void complete(const KeijoAnswer& answer);
    void escape();

private:
    KeijoAnswer currentAnswer() const;
    ZoririApp& m_app;
};

} // namespace qmv::zoriri
