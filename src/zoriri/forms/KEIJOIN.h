#pragma once
// The shape-number range picker of the shape-wise detail print ("形状No選択"):
// two boxes, the first and the last shape number, over the picture catalogue
// of the shapes. The print form presets the boxes, shows the picker modally
// and reads the boxes back; the picker checks nothing. Every way out hides
// it, so the next opening reuses its catalogue pictures.

#include "platform/ui/Form.h"
#include "shared/forms/ShapeCatalogueGrid.h"
#include "zoriri/ZoririApp.h"

namespace qmv {
class DataGrid;
class TextBox;
}

namespace qmv::zoriri {

class KEIJOIN : public Form {
    Q_OBJECT
public:
    KEIJOIN(Navigator& nav, ZoririApp& app);

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int vbKey, int shift) override;

    // How many times the catalogue pictures were made (once per load).
    int pictureFills() const { return m_fills; }

protected:
    // The frame's close unloads the dialog, where its keys only hide it.
    void closeEvent(QCloseEvent* event) override;

private:
    void close();
    ZoririApp& m_app;
    shared::shape::CatalogueTable m_table;
    DataGrid* m_catalogue = nullptr;
    TextBox* m_start = nullptr;
    TextBox* m_end = nullptr;
    int m_fills = 0;
};

} // namespace qmv::zoriri
