// Dador's tag print by shape (F9) and read-sheet list print (key 0): both
// show the processing list in the preview grid the program lends them, and
// both go back to the start form.

#include "DadorTestSupport.h"

#include "platform/grid/DataGrid.h"

namespace qmv::dador::test {
namespace {

const QString kStart = QStringLiteral("SUBMENU");

class DadorTagFormsTest : public DadorTest {
protected:
    void SetUp() override { makeDataFolder(); }
};

TEST_F(DadorTagFormsTest, F9AndZeroShowTheListPreviewAndComeBack)
{
    struct Case {
        int key;
        const char* form;
    };
    const Case cases[] = {{VbKey::F9, "PRTKEIJO"}, {VbKey::D0, "PRTKAKOU4"}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ASSERT_EQ(current(), kStart);
        key(c.key);
        ASSERT_EQ(current(), QString::fromLatin1(c.form));
        Form* f = nav.form(QString::fromLatin1(c.form));
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->findChild<DataGrid*>(QStringLiteral("TDBGridDador")));
        EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("picDador")));
        // The paging keys belong to the grid; the form stays on its panel.
        key(VbKey::PageDown);
        key(VbKey::Up);
        EXPECT_EQ(current(), QString::fromLatin1(c.form));
        key(VbKey::Escape);
        EXPECT_EQ(current(), kStart);
    }
}

} // namespace
} // namespace qmv::dador::test
