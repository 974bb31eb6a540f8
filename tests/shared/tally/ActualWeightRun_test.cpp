/*
 * Feeds typed dates to processingDate and expects either a zero-padded yy/mm/dd text or an empty
 * result.
 */
#include "shared/tally/ActualWeightRun.h"

#include <gtest/gtest.h>

using namespace qmv::shared::tally;

namespace {

TEST(ProcessingDate, RealDatesAreWrittenTheWayTheListComparesThem)
{
    // Padding matters because dates are compared as text: an unpadded "3/12/31" would sort after
    // "25/06/01". 24/02/29 passes as a leap day, 23/02/29 does not.
    const struct {
        const char* answer;
        const char* stored;   // nullptr: asked again
    } cases[] = {
        {"03/12/31", "03/12/31"}, {"3/12/31", "03/12/31"}, {" 25/6/1 ", "25/06/01"},
        {"24/02/29", "24/02/29"}, {"23/02/29", nullptr},   {"03/13/01", nullptr},
        {"03/12/32", nullptr},    {"03/04/31", nullptr},   {"2003/12/31", nullptr},
        {"031231", nullptr},      {"03-12-31", nullptr},   {"0/0/0", nullptr},
        {"a3/12/31", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = processingDate(QString::fromUtf8(c.answer));
        if (c.stored)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(c.stored))) << c.answer;
        else
            EXPECT_FALSE(got) << c.answer;
    }
}

} // namespace
