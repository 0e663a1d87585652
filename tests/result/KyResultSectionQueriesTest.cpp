// The section queries on a result built by the setters the adapters use and
// on one made from nothing.
#include "KyResultQueryTable.h"

#include <gtest/gtest.h>

namespace {

// Each list gets its length before any entry is set. Substatus 0 is left unset, so the table can
// check that an entry without a name answers an empty text.
void fillGeneral(KyResult& r)
{
    r.setGeneralStatusType("normal");
    r.setGeneralStatusDescription("all well");
    r.setNumberOfGeneralSubstatuses(2);
    r.setGeneralSubstatusName(1, "sub");
    r.setGeneralSubstatusDescription(1, "sub text");
    r.setGeneralMessage("message");
    r.setServiceURI("http://host/solver");
    r.setServiceName("service");
    r.setInstanceName("afiro");
    r.setJobID("job7");
    r.setSolverInvoked("clp");
    r.setTimeStamp("2024-01-01T00:00:00");
    r.setNumberOfOtherGeneralResults(1);
    r.setOtherGeneralResultName(0, "gname");
    r.setOtherGeneralResultValue(0, "gvalue");
    r.setOtherGeneralResultDescription(0, "gdescription");
}

// Each measure gets its own unit, value and description, all different, so a query that reads the
// wrong field gives a visibly wrong answer.
void fillSystem(KyResult& r)
{
    r.setSystemInformation("linux");
    r.setAvailableDiskSpaceUnit("megabyte");
    r.setAvailableDiskSpaceValue(5.5);
    r.setAvailableDiskSpaceDescription("disk");
    r.setAvailableMemoryUnit("gigabyte");
    r.setAvailableMemoryValue(16);
    r.setAvailableMemoryDescription("memory");
    r.setAvailableCPUSpeedUnit("gigahertz");
    r.setAvailableCPUSpeedValue(2.5);
    r.setAvailableCPUSpeedDescription("speed");
    r.setAvailableCPUNumberValue(8);
    r.setAvailableCPUNumberDescription("cores");
    // Of the two entries only the second is filled. Entry 0 shows the initial values, and index 2
    // is the first one out of range.
    r.setNumberOfOtherSystemResults(2);
    r.setOtherSystemResultName(1, "sname");
    r.setOtherSystemResultValue(1, "svalue");
    r.setOtherSystemResultDescription(1, "sdescription");
}

// Fills the service and job sections. The numbers of the used measures run from 1 to 4, so a
// mix-up between disk, memory, speed and number of CPUs shows in the job table.
void fillServiceAndJob(KyResult& r)
{
    r.setCurrentState("busy");
    r.setCurrentJobCount(3);
    r.setTotalJobsSoFar(9);
    r.setTimeServiceStarted("2024-01-01T01:00:00");
    r.setServiceUtilization(0.25);
    r.setNumberOfOtherServiceResults(1);
    r.setOtherServiceResultName(0, "vname");
    r.setOtherServiceResultValue(0, "vvalue");
    r.setOtherServiceResultDescription(0, "vdescription");
    r.setJobStatus("running");
    r.setJobSubmitTime("t1");
    r.setScheduledStartTime("t2");
    r.setActualStartTime("t3");
    r.setJobEndTime("t4");
    // Has to come before the next call: it makes timing entry 0, which the table expects to have
    // the type elapsedTime and to be the one getTimeValue() reads.
    r.setTime(5.0);
    // Appends a second entry at position 1, so the number of times becomes 2 without a setter for
    // the count.
    r.addTimingInformation("cpuTime", "input", "tick", "reading", 7.0);
    r.setUsedDiskSpaceUnit("kilobyte");
    r.setUsedDiskSpaceValue(1);
    r.setUsedDiskSpaceDescription("used disk");
    r.setUsedMemoryUnit("byte");
    r.setUsedMemoryValue(2);
    r.setUsedMemoryDescription("used memory");
    r.setUsedCPUSpeedUnit("hertz");
    r.setUsedCPUSpeedValue(3);
    r.setUsedCPUSpeedDescription("used speed");
    r.setUsedCPUNumberValue(4);
    r.setUsedCPUNumberDescription("used cores");
    r.setNumberOfOtherJobResults(1);
    r.setOtherJobResultName(0, "jname");
    r.setOtherJobResultValue(0, "jvalue");
    r.setOtherJobResultDescription(0, "jdescription");
}

void fillSolverOutputs(KyResult& r)
{
    r.setVariableNumber(2);
    r.setNumberOfSolverOutputs(1);
    r.setSolverOutputName(0, "log");
    r.setSolverOutputCategory(0, "trace");
    r.setSolverOutputDescription(0, "solver log");
    // Two items are made for output 0 and only item 1 gets a text, so item 0 is expected to answer
    // an empty one.
    r.setSolverOutputNumberOfItems(0, 2);
    r.setSolverOutputItem(0, 1, "second line");
}

// The fixture is made anew for each test, so every table sees all four groups of sections filled,
// next to a result on which no setter was called.
class SectionQueries : public testing::Test {
protected:
    void SetUp() override
    {
        fillGeneral(filled);
        fillSystem(filled);
        fillServiceAndJob(filled);
        fillSolverOutputs(filled);
    }
    KyResult filled;
    KyResult empty;
};

// On the empty result nothing throws: texts are empty, counts are -1 and the status object is
// null.
TEST_F(SectionQueries, General)
{
    // The index is checked only when the list exists. Substatus 2 of a list of two throws on the
    // filled result, but the same call on the empty one answers an empty text, and so does index
    // -1.
    expectAnswers(filled, empty, {
        KY_QUERY(getGeneralStatus(), "object", "null"),
        KY_QUERY(getGeneralStatusType(), "normal", ""),
        KY_QUERY(getGeneralStatusDescription(), "all well", ""),
        KY_QUERY(getNumberOfGeneralSubstatuses(), "2", "-1"),
        KY_QUERY(getGeneralSubstatusName(1), "sub", ""),
        KY_QUERY(getGeneralSubstatusName(0), "", ""),
        KY_QUERY(getGeneralSubstatusDescription(1), "sub text", ""),
        KY_QUERY(getGeneralSubstatusName(2), "throws idx is outside of range in routine getGeneralSubstatusName()", ""),
        KY_QUERY(getGeneralSubstatusDescription(-1),
                 "throws idx is outside of range in routine getGeneralSubstatusDescription()", ""),
        KY_QUERY(getGeneralMessage(), "message", ""),
        KY_QUERY(getServiceURI(), "http://host/solver", ""),
        KY_QUERY(getServiceName(), "service", ""),
        KY_QUERY(getInstanceName(), "afiro", ""),
        KY_QUERY(getJobID(), "job7", ""),
        KY_QUERY(getSolverInvoked(), "clp", ""),
        KY_QUERY(getTimeStamp(), "2024-01-01T00:00:00", ""),
        KY_QUERY(getNumberOfOtherGeneralResults(), "1", "-1"),
        KY_QUERY(getOtherGeneralResultName(0), "gname", ""),
        KY_QUERY(getOtherGeneralResultValue(0), "gvalue", ""),
        KY_QUERY(getOtherGeneralResultDescription(0), "gdescription", ""),
        KY_QUERY(getOtherGeneralResultName(1), "throws idx is outside of range in routine getOtherGeneralResultName()", ""),
    });
}

// A missing measure answers -1, the same as a missing count, so a caller cannot tell the two kinds
// of query apart by their default.
TEST_F(SectionQueries, System)
{
    // Values are compared as printed text. A double that is a whole number has no decimal point,
    // so the memory set to 16 is expected as "16", while 5.5 keeps its fraction.
    expectAnswers(filled, empty, {
        KY_QUERY(getSystemInformation(), "linux", ""),
        KY_QUERY(getAvailableDiskSpaceUnit(), "megabyte", ""),
        KY_QUERY(getAvailableDiskSpaceDescription(), "disk", ""),
        KY_QUERY(getAvailableDiskSpaceValue(), "5.5", "-1"),
        KY_QUERY(getAvailableMemoryUnit(), "gigabyte", ""),
        KY_QUERY(getAvailableMemoryDescription(), "memory", ""),
        KY_QUERY(getAvailableMemoryValue(), "16", "-1"),
        KY_QUERY(getAvailableCPUSpeedUnit(), "gigahertz", ""),
        KY_QUERY(getAvailableCPUSpeedDescription(), "speed", ""),
        KY_QUERY(getAvailableCPUSpeedValue(), "2.5", "-1"),
        KY_QUERY(getAvailableCPUNumberDescription(), "cores", ""),
        KY_QUERY(getAvailableCPUNumberValue(), "8", "-1"),
        KY_QUERY(getNumberOfOtherSystemResults(), "2", "-1"),
        KY_QUERY(getOtherSystemResultName(1), "sname", ""),
        KY_QUERY(getOtherSystemResultValue(1), "svalue", ""),
        KY_QUERY(getOtherSystemResultDescription(1), "sdescription", ""),
        KY_QUERY(getOtherSystemResultValue(0), "", ""),
        KY_QUERY(getOtherSystemResultDescription(2),
                 "throws idx is outside of range in routine getOtherSystemResultDescription()", ""),
    });
}

TEST_F(SectionQueries, Service)
{
    // The utilization was set to 0.25 and is expected as ".25", since ky_dtoa_format prints no
    // zero before the point. The row with index -1 covers the lower end of the range check.
    expectAnswers(filled, empty, {
        KY_QUERY(getCurrentState(), "busy", ""),
        KY_QUERY(getCurrentJobCount(), "3", "-1"),
        KY_QUERY(getTotalJobsSoFar(), "9", "-1"),
        KY_QUERY(getTimeServiceStarted(), "2024-01-01T01:00:00", ""),
        KY_QUERY(getServiceUtilization(), ".25", "-1"),
        KY_QUERY(getNumberOfOtherServiceResults(), "1", "-1"),
        KY_QUERY(getOtherServiceResultName(0), "vname", ""),
        KY_QUERY(getOtherServiceResultValue(0), "vvalue", ""),
        KY_QUERY(getOtherServiceResultDescription(0), "vdescription", ""),
        KY_QUERY(getOtherServiceResultName(-1), "throws idx is outside of range in routine getOtherServiceResultName()", ""),
    });
}

// The time queries have defaults of their own. Without timing entries getTimeValue() answers 0 and
// getTimingInfoValue() answers NaN, while the other job measures answer -1.
TEST_F(SectionQueries, Job)
{
    // Both count queries, getNumberOfTimes() and getTimeNumber(), must agree on 2. Entry 0 came
    // from setTime() with the value 5 and entry 1 from addTimingInformation() with 7. NaN can be
    // compared here only because it is text: as a number it would not equal itself.
    expectAnswers(filled, empty, {
        KY_QUERY(getJobStatus(), "running", ""),
        KY_QUERY(getJobSubmitTime(), "t1", ""),
        KY_QUERY(getScheduledStartTime(), "t2", ""),
        KY_QUERY(getActualStartTime(), "t3", ""),
        KY_QUERY(getJobEndTime(), "t4", ""),
        KY_QUERY(getNumberOfTimes(), "2", "-1"),
        KY_QUERY(getTimeNumber(), "2", "-1"),
        KY_QUERY(getTimeValue(), "5", "0"),
        KY_QUERY(getTimingInfoUnit(1), "tick", ""),
        KY_QUERY(getTimingInfoType(1), "cpuTime", ""),
        KY_QUERY(getTimingInfoType(0), "elapsedTime", ""),
        KY_QUERY(getTimingInfoCategory(1), "input", ""),
        KY_QUERY(getTimingInfoDescription(1), "reading", ""),
        KY_QUERY(getTimingInfoValue(1), "7", "NaN"),
        KY_QUERY(getTimingInfoValue(2), "throws idx is outside of range in routine getTimingInfoValue()", "NaN"),
        KY_QUERY(getTimingInfoUnit(-1), "throws idx is outside of range in routine getTimingInfoUnit()", ""),
        KY_QUERY(getUsedDiskSpaceUnit(), "kilobyte", ""),
        KY_QUERY(getUsedDiskSpaceDescription(), "used disk", ""),
        KY_QUERY(getUsedDiskSpaceValue(), "1", "-1"),
        KY_QUERY(getUsedMemoryUnit(), "byte", ""),
        KY_QUERY(getUsedMemoryDescription(), "used memory", ""),
        KY_QUERY(getUsedMemoryValue(), "2", "-1"),
        KY_QUERY(getUsedCPUSpeedUnit(), "hertz", ""),
        KY_QUERY(getUsedCPUSpeedDescription(), "used speed", ""),
        KY_QUERY(getUsedCPUSpeedValue(), "3", "-1"),
        KY_QUERY(getUsedCPUNumberDescription(), "used cores", ""),
        KY_QUERY(getUsedCPUNumberValue(), "4", "-1"),
        KY_QUERY(getNumberOfOtherJobResults(), "1", "-1"),
        KY_QUERY(getOtherJobResultName(0), "jname", ""),
        KY_QUERY(getOtherJobResultValue(0), "jvalue", ""),
        KY_QUERY(getOtherJobResultDescription(0), "jdescription", ""),
        KY_QUERY(getOtherJobResultName(1), "throws idx is outside of range in routine getOtherJobResultName()", ""),
    });
}

// An item is addressed by two indexes, and the message tells which one was wrong: itemIdx for item
// 5 of output 0, otherIdx for output 3.
TEST_F(SectionQueries, SolverOutputs)
{
    // The message for output 3 ends without parentheses after the routine name, unlike the others.
    // The text is compared character by character, so the row has to repeat it like that.
    expectAnswers(filled, empty, {
        KY_QUERY(getNumberOfSolverOutputs(), "1", "-1"),
        KY_QUERY(getSolverOutputName(0), "log", ""),
        KY_QUERY(getSolverOutputCategory(0), "trace", ""),
        KY_QUERY(getSolverOutputDescription(0), "solver log", ""),
        KY_QUERY(getSolverOutputNumberOfItems(0), "2", "-1"),
        KY_QUERY(getSolverOutputItem(0, 1), "second line", ""),
        KY_QUERY(getSolverOutputItem(0, 0), "", ""),
        KY_QUERY(getSolverOutputItem(0, 5), "throws itemIdx is outside of range in routine getSolverOutputItem()", ""),
        KY_QUERY(getSolverOutputItem(3, 0), "throws otherIdx is outside of range in routine getSolverOutputItem", ""),
        KY_QUERY(getSolverOutputNumberOfItems(1),
                 "throws otherIdx is outside of range in routine getSolverOutputNumberOfItems()", "-1"),
    });
}

// Sections made by a setter of another field hold their defaults; an empty
// list of other results refuses every position.
TEST(SectionQueriesDefaults, SectionsHoldTheirInitialValues)
{
    // Starts from a bare result, because the order of the calls is what is tested: the same query
    // is asked before and after its section comes into being.
    KyResult r;
    EXPECT_EQ("", r.getJobStatus());
    // Setting one field makes the whole service section, so the state and the utilization below
    // answer from that section's initial values.
    r.setTotalJobsSoFar(2);
    r.setJobSubmitTime("t");
    EXPECT_EQ("unknown", r.getCurrentState());
    EXPECT_EQ(-1, r.getCurrentJobCount());
    EXPECT_EQ(-1.0, r.getServiceUtilization());
    // The status was empty as long as there was no job section. Setting the submit time made one,
    // and its initial status is "finished", although nobody set it.
    EXPECT_EQ("finished", r.getJobStatus());
    // The job section exists by now but has no list of other results, and that is answered with an
    // empty text.
    EXPECT_EQ("", r.getOtherJobResultName(0));
    // A count of zero makes the list itself, so position 0 is now checked against it and refused.
    // An absent list and an empty one are thus different cases for the caller.
    r.setNumberOfOtherJobResults(0);
    EXPECT_EQ("throws idx is outside of range in routine getOtherJobResultName()",
              answer([&] { return r.getOtherJobResultName(0); }));
}

}  // namespace
