/*
 * Runs ParseComtrade on configuration and data texts held in memory. Most sets come from a
 * synthetic earth fault that WriteComtrade turns into files; the tests then alter the texts and
 * check that the fault is still read, or that the set is refused. The fixture's `fault` is both
 * the source of the files and the measure for ExpectTheFault, so a test that changes it must do so
 * before writing.
 */
#include "viewer/readers/ComtradeReader.h"

#include "samples/ComtradeWriter.h"
#include "viewer/readers/tests/ReaderTest.h"

namespace {

class ComtradeReaderTest : public ReaderTest {
protected:
    bool Parse(std::string_view cfg, std::string_view dat) {
        return ParseComtrade(Fresh(), AsBytes(cfg), AsBytes(dat));
    }
};

}  // namespace

TEST_F(ComtradeReaderTest, ReadsTheFaultInEveryForm) {
    // 18 binary channels do not fit one 16-bit word of a BINARY record. The first section lasts 40
    // / 500 s = 80 ms, so the trigger at 112 ms lies beyond a change of rate.
    fault = MakeEarthFault({.binaryChannels = 18, .sections = {{500, 40}, {2000, 250}, {1000, 100}}});
    for (const int revision : {1991, 1997}) {
        for (const bool binary : {false, true}) {
            for (const bool timeStamps : {false, true}) {
                SCOPED_TRACE(testing::Message() << revision << " binary " << binary << " stamps " << timeStamps);
                const ComtradeFiles files = WriteComtrade(fault, {revision, binary, timeStamps});
                ASSERT_TRUE(Parse(files.cfg, files.dat));
                ExpectTheFault();
                EXPECT_EQ(Signal(4).GetSignalID().number, 5);
                EXPECT_EQ(record.Signals().back()->GetValueType(), ValueType::State);
                EXPECT_NEAR(record.GetOffset(), -0.112, 1e-9);
            }
        }
    }
}

TEST_F(ComtradeReaderTest, LineEndsAndBlankLinesDoNotMatter) {
    const ComtradeFiles files = WriteComtrade(fault);
    for (const char* lineEnd : {"\n", "\r", "\r\n\r\n\n"}) {
        ASSERT_TRUE(Parse(WithLineEnds(files.cfg, lineEnd), WithLineEnds(files.dat, lineEnd)));
        ExpectTheFault();
    }
}

TEST_F(ComtradeReaderTest, ErrorPagesAndAbsurdCountsAreRefused) {
    const ComtradeFiles files = WriteComtrade(fault);
    const std::string page = "<html><body>404 Not Found</body></html>\r\n";
    EXPECT_FALSE(Parse(page, files.dat));
    EXPECT_FALSE(Parse(files.cfg, page));
    EXPECT_FALSE(Parse(files.cfg, ""));
    EXPECT_FALSE(Parse("", ""));
    EXPECT_FALSE(Parse("a,b\n2000000000,2000000000A,0D\n", files.dat));

    // An announced count is no promise: with 2147483647 samples in the configuration, the 600 in
    // the data must still be read as they are.
    std::string boastful = files.cfg;
    boastful.replace(boastful.find("2000,600"), 8, "2000,2147483647");
    ASSERT_TRUE(Parse(boastful, files.dat));
    ExpectTheFault();
}

TEST_F(ComtradeReaderTest, AScaleThatIsNoNumberIsRefused) {
    const ComtradeFiles files = WriteComtrade(fault);
    const std::size_t offset = files.cfg.find(",0,0,-32767");
    // `offset` is the comma behind the factor of the first matching channel, and the search
    // backwards finds the comma before it. The text between the two is the factor alone, so
    // replacing it leaves the other fields in place.
    const std::size_t factor = files.cfg.rfind(',', offset - 1) + 1;
    for (const char* scale : {"nan", "NaN", "inf", "-", "one"}) {
        std::string cfg = files.cfg;
        cfg.replace(factor, offset - factor, scale);
        EXPECT_FALSE(Parse(cfg, files.dat)) << scale;
    }
    std::string cfg = files.cfg;
    ASSERT_TRUE(Parse(cfg.replace(factor, offset - factor, "2"), files.dat));
    // Shows that the replaced field really is the factor, without which the refusals above would
    // prove little.
    EXPECT_EQ(Signal(0).Values()[1], 2 * fault.analog[0].raw[1]);
}
