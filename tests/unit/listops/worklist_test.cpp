#include <string>

#include "fileio/stream.h"
#include "listops/worklist.h"
#include "listopsboard.h"

namespace {

class WorkList : public ListopsBoard {};

TEST_F(WorkList, ListingRecordsAreFoundByTheirWholePath) {
    // Opened as the apply step may open it, without the index of worklistcreate: the
    // records are read back from the file.
    worklist = chkfopen("changed.lst", "w+t");
    ASSERT_NE(worklist, nullptr);
    const std::string longmove =
        "=+ C:\\DL\\" + std::string(70, 'A') + "\\FILE.ZIP to C:\\LST\\DIR9";
    streamprintf(worklist, "-- C:\\DL\\GONE.ZIP\n%s\n\n", longmove.c_str());
    EXPECT_EQ(queuelisting("C:\\LST\\DIR1", NOCOLOR_MARK, 2), 0);
    EXPECT_TRUE(inworklist("C:\\LST\\DIR1"));
    EXPECT_FALSE(inworklist("C:\\LST\\DIR"));
    EXPECT_FALSE(inworklist("C:\\LST\\DIR9")) << "the tail of a long move record is no path";
    EXPECT_FALSE(inworklist("C:\\DL\\GONE.ZIP"));
    EXPECT_EQ(queuelisting("C:\\LST\\DIR2", "", 0), 0);  // still written at the end
    worklistclose();
    EXPECT_EQ(readfile("changed.lst"), "-- C:\\DL\\GONE.ZIP\r\n" + longmove +
                                           "\r\n\r\nC:\\LST\\DIR1  *nc* 2\r\nC:\\LST\\DIR2 0\r\n");
}

}  // namespace
