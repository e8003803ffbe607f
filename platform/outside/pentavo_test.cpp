// Tests of the load-transfer stand-in: stores and binding sets written and read back, empty and
// damaged files, and the names of positions from the project's list.
#include "platform/outside/pentavo.h"

#include "platform/outside/outside_run.h"

#include "platform/runtime/host_path.h"
#include "tests/support/support_testing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace plat;

namespace {

// Gives each test a temporary project on a mapped drive D, so that the calls under test take
// legacy paths such as D:\VEMTRAX\W3\D1 while the checks reach the same files through root_. SetUp
// writes a position list and a project name. TearDown drops the run state and the drive mapping so
// that the next test inherits neither.
class PentavoTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_outside_run();
        fs::create_directories(root_ / "d" / "VEMTRAX" / "W3" / "D1");
        set_suite_config(parse_suite_config("[drives]\nD=" + (root_ / "d").string() + "\n"));
        std::string plann;
        for (const char *n : {"xxxxxxxxxxxxxxxx", "DECKE 2", "UNTERZUG 3"}) {
            // A list row is 400 bytes with the name at 345 and the program code at 361. Each
            // replace swaps equal lengths, so the row keeps its size. The row's place counted from
            // 1 gives the file number: UNTERZUG 3 in row 3 is dat0003.
            std::string row(400, ' ');
            row.replace(345, std::string(n).size(), n);
            row.replace(361, 5, "Q.065");
            plann += row;
        }
        std::ofstream(root_ / "d" / "VEMTRAX" / "W3" / "D1" / "PLANN", std::ios::binary) << plann;
        std::ofstream(root_ / "d" / "VEMTRAX" / "W3" / "D1" / "$.NAM") << "Wohnhaus Nord\r\n";
    }
    void TearDown() override {
        reset_outside_run();
        set_suite_config({});
    }
    static std::string slurp(const fs::path &p) { return suite::testing::slurp(p); }
    suite::testing::TempTree tree_{"pentavo"};
    // Refers into tree_, so it must stay declared after it: members are initialized in order of
    // declaration.
    const fs::path &root_ = tree_.root();
};

} // namespace

TEST_F(PentavoTest, StoreRoundTrip) {
    int h = 0;
    ASSERT_EQ(LoadAllocData(1, 2, 1, h), 0);
    // The 8 bytes take in the embedded null, the x and the literal's own null. The name ends at
    // the first null, which leaves the 5 characters read back below.
    EXPECT_EQ(LoadSetSupportName(1, std::string("A \"2\"\0x", 8), h), 0);
    EXPECT_EQ(LoadSetLoadName(0, "g+q", h), 0);
    EXPECT_EQ(LoadAllocReaction(1, 0, 2, h), 0);
    EXPECT_EQ(LoadSetReactionName(1, 0, 1, 16, "min Ap = minA-Ag", h), 0);
    EXPECT_EQ(LoadSetReactionValue(1, 0, 1, -123.456789012345, h), 0);
    // Two slots were allocated, so index 2 is the first one outside. The next line does the same
    // for the supports.
    EXPECT_EQ(LoadSetReactionValue(1, 0, 2, 1.0, h), -2);
    EXPECT_EQ(LoadAllocReaction(2, 0, 1, h), -2);
    const std::string path = "D:\\VEMTRAX\\W3\\D1\\dat0002.017";
    // The trailing null ends the path, so the read below finds the same file without it.
    EXPECT_EQ(LoadSerializeData(0, path + '\0', h), 0);
    LoadFreeData(h);
    EXPECT_EQ(h, 0);
    int g = 0;
    ASSERT_EQ(LoadSerializeData(1, path, g), 0);
    ASSERT_NE(g, 0);
    std::string name;
    int word = 0;
    EXPECT_EQ(LoadGetSupportName(1, name, g), 5);
    EXPECT_EQ(name, "A \"2\"           ");
    EXPECT_EQ(LoadGetReactionName(1, 0, 1, word, name, g), 16);
    EXPECT_EQ(name, "min Ap = minA-Ag");
    double v = 0;
    EXPECT_EQ(LoadGetReactionValue(1, 0, 1, v, g), 0);
    // Exact equality holds because 17 significant digits are enough to restore a double.
    EXPECT_EQ(v, -123.456789012345);
    // Counts the allocated slots, although only slot 1 was given a name and value.
    EXPECT_EQ(load_store_reactions(1, 0, g), 2);
    LoadFreeData(g);

    // a store without values has none; a missing store is empty; a foreign file is refused
    ASSERT_EQ(LoadAllocData(0, 1, 1, h), 0);
    LoadAllocReaction(0, 0, 1, h);
    EXPECT_EQ(LoadGetReactionValue(0, 0, 0, v, h), -2);
    LoadFreeData(h);
    EXPECT_EQ(LoadSerializeData(1, "D:\\VEMTRAX\\W3\\D1\\dat0009.017", g), 0);
    EXPECT_EQ(g, 0);
    // The text lacks the values line and names support 5 where only one is declared. The temporary
    // stream closes at the end of the statement, before the load.
    std::ofstream(root_ / "d" / "VEMTRAX" / "W3" / "D1" / "dat0003.017")
        << "VEMSTORE 1\nsupports 1\nsupport 5 \"x\"\n";
    EXPECT_EQ(LoadSerializeData(1, "D:\\VEMTRAX\\W3\\D1\\dat0003.017", g), -3);
    EXPECT_EQ(g, 0);
}

TEST_F(PentavoTest, BindingSetRoundTripAndDamage) {
    const std::string file = "D:\\VEMTRAX\\W3\\D1\\dat0003.016";
    // When writing, the count goes in and fixes the number of entries; when reading, it comes out
    // of the file.
    int count = 2;
    ASSERT_EQ(InitBindData(file, 0, count), 0);
    BindRecord r{};
    r[12] = 0xFF; // binding number -1 (low byte)
    r[13] = r[14] = r[15] = 0xFF;
    EXPECT_EQ(SetIBindStructData(1, r), 0);
    EXPECT_EQ(SetIPathName(1, "DECKE 2"), 0);
    EXPECT_EQ(SetIBindStructData(2, r), -2);
    ASSERT_EQ(LoadBindSerializeData(0), 0);
    const fs::path host = root_ / "d" / "VEMTRAX" / "W3" / "D1" / "dat0003.016";
    // The header takes 12 bytes and each entry 64 + 260 = 324, which makes 660 for two.
    EXPECT_EQ(fs::file_size(host), 12u + 2 * 324);
    LoadBindFree();

    // Cleared so that the 2 expected below can only come from the file.
    count = 0;
    ASSERT_EQ(InitBindData(file, 1, count), 0);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(LoadBindSerializeData(1), 0);
    BindRecord back{};
    std::string path;
    EXPECT_EQ(GetIBindStructData(1, back), 0);
    EXPECT_EQ(back, r);
    EXPECT_EQ(GetIPathName(1, path), 0);
    EXPECT_EQ(path, "DECKE 2");
    LoadBindFree();

    // Read in full before the stream below truncates the same file. Dropping one byte leaves 659,
    // too few for the two entries the header announces.
    const std::string bytes = slurp(host);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 1);
    EXPECT_EQ(InitBindData(file, 1, count), -3);
    std::ofstream(host, std::ios::binary | std::ios::trunc).flush();
    EXPECT_EQ(InitBindData(file, 1, count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(PentavoTest, NamesOfPositions) {
    std::string path, name, code;
    // The folder with its last backslash has 17 characters and the stem 7, hence 24.
    EXPECT_EQ(Get_Position_File("D:\\VEMTRAX\\W3\\D1\\UNTERZUG 3", path, 260), 24);
    EXPECT_EQ(path, "D:\\VEMTRAX\\W3\\D1\\dat0003");
    EXPECT_EQ(Get_Position_File("D:\\VEMTRAX\\W3\\D1\\dat0002", path, 260), 24);
    EXPECT_EQ(Get_Position_File("D:\\VEMTRAX\\W3\\D1\\FEHLT", path, 260), -4);
    EXPECT_EQ(Get_Position_File("D:\\VEMTRAX\\W3\\D1\\xxxxxxxxxxxxxxxx", path, 260), -4); // a free row
    int w1 = 0, w2 = 0;
    // The result counts the blank-padded field of 16, so only its first 7 characters are compared.
    EXPECT_EQ(Get_Position_Name("D:\\VEMTRAX\\W3\\D1\\dat0002.017", name, code, w1, w2), 16);
    EXPECT_EQ(name.substr(0, 7), "DECKE 2");
    EXPECT_EQ(code, "Q.065");
    EXPECT_EQ(Get_Project_Name("D:\\VEMTRAX\\W3\\D1\\dat0002", name), 13);
    EXPECT_EQ(name, "Wohnhaus Nord");
    Get_Gruppe_Name("D:\\VEMTRAX\\W3\\D1\\dat0002", name);
    EXPECT_EQ(name, "Projekt 3");
}
