/*
 * Feeds short option texts to the generated scanner and checks which fields of a kyOptionsStruc it
 * fills and which character it rejects. The scan helper creates a scanner handle, attaches the
 * record, runs the scanner over the text and destroys the handle. A rejected text ends in an
 * ErrorClass, whose message the tests compare with the one built by spurious. Fields stored before
 * the failure stay in the record, so many cases check both the failure and a field. The last test
 * keeps one handle across several texts instead.
 */
#include "foundation/KyErrorClass.h"
#include "service/KyParsekyss.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Scans the text into a fresh record; returns the failure text, or "" when
// the whole text was accepted.
std::string scan(const std::string& text, kyOptionsStruc& record)
{
    // The handle must exist before the record and the text are attached to it, and both must be in
    // place before kysslex runs, since the scanner writes into the record as it matches.
    void* scanner = nullptr;
    kysslex_init(&scanner);
    setyyextra(&record, scanner);
    kyss_scan_string(text.c_str(), scanner);
    std::string failure;
    try {
        kysslex(scanner);
    } catch (const ErrorClass& e) {
        // Catching here lets the handle be destroyed on this path too, and leaves the caller a
        // record with the values stored up to the failure.
        failure = e.message;
    }
    kysslex_destroy(scanner);
    return failure;
}

// The message names a single character, the one at which no rule matched, and not the rest of the
// text.
std::string spurious(char c)
{
    return std::string("encountered a spurious character in the lexer\nThe first character is: ") + c + "\n";
}

// Every option word in its three forms lands in its own field.
TEST(OptionScanner, EveryWordInEveryForm)
{
    // The member pointer lets one loop check a different field for each word. bareAlone tells
    // whether the word without a dash and without a value is accepted, which then empties the
    // field.
    struct Word {
        const char* word;
        std::string kyOptionsStruc::*field;
        bool bareAlone;
    };
    // insList is the exception: alone between blanks it matches nothing, so the scanner stops at
    // its "i".
    const Word words[] = {
        {"kyil", &kyOptionsStruc::kyilFile, true},
        {"kyrl", &kyOptionsStruc::kyrlFile, true},
        {"insList", &kyOptionsStruc::insListFile, false},
        {"kyol", &kyOptionsStruc::kyolFile, true},
        {"kyplInput", &kyOptionsStruc::kyplInputFile, true},
        {"kyplOutput", &kyOptionsStruc::kyplOutputFile, true},
        {"serviceLocation", &kyOptionsStruc::serviceLocation, true},
        {"mps", &kyOptionsStruc::mpsFile, true},
        {"nl", &kyOptionsStruc::nlFile, true},
        {"dat", &kyOptionsStruc::gamsControlFile, true},
        {"solver", &kyOptionsStruc::solverName, true},
        {"browser", &kyOptionsStruc::browser, true},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(w.word);
        std::string word = w.word;
        kyOptionsStruc dashed;
        EXPECT_EQ(scan(" -" + word + " a/b.x ", dashed), "");
        EXPECT_EQ(dashed.*w.field, "a/b.x");

        kyOptionsStruc bare;
        EXPECT_EQ(scan(" " + word + "\t\"my file\" ", bare), "");
        // Quotes around a value are stored with it; whoever uses the field has to strip them.
        EXPECT_EQ(bare.*w.field, "\"my file\"");

        kyOptionsStruc alone;
        // The old value tells a field that was emptied from one that was not touched.
        alone.*w.field = "old";
        std::string failure = scan(" " + word + "  ", alone);
        if (w.bareAlone) {
            EXPECT_EQ(failure, "");
            EXPECT_EQ(alone.*w.field, "");
        } else {
            EXPECT_EQ(failure, spurious(word[0]));
        }
    }
}

TEST(OptionScanner, ConfigAndServiceMethod)
{
    kyOptionsStruc record;
    // When an option is repeated the later value wins. Unlike the words above, config is known
    // only with its dash, so the bare form fails at "c".
    EXPECT_EQ(scan(" -config first.cfg -config second.cfg ", record), "");
    EXPECT_EQ(record.configFile, "second.cfg");
    EXPECT_EQ(scan(" config x ", record), spurious('c'));

    for (const char* method : {"solve", "send", "kill", "knock", "getJobID", "retrieve"}) {
        kyOptionsStruc r;
        EXPECT_EQ(scan(std::string(" -serviceMethod ") + method + " ", r), "");
        EXPECT_EQ(r.serviceMethod, method);
    }
    kyOptionsStruc other;
    other.serviceMethod = "send";
    // The scanner takes "solve" out of "solver" and stores it, then fails on the "r" left over.
    EXPECT_EQ(scan(" serviceMethod solver ", other), spurious('r'));
    EXPECT_EQ(other.serviceMethod, "solve");
    kyOptionsStruc wrong;
    wrong.serviceMethod = "send";
    // The bare word matches without a method and empties the field, and "foo" fails afterwards.
    // The dashed form needs a known method, so there the failure is already at the dash.
    EXPECT_EQ(scan(" serviceMethod foo ", wrong), spurious('f'));
    EXPECT_EQ(wrong.serviceMethod, "");
    EXPECT_EQ(scan(" -serviceMethod foo ", wrong), spurious('-'));
}

TEST(OptionScanner, ValuesAndFailures)
{
    struct Case {
        const char* text;
        std::string kyOptionsStruc::*field;
        const char* value;
        const char* failure;  // "" when accepted
    };
    // A value ends at the first character it may not hold: "a,b" stores "a" and then fails at the
    // comma. It may begin with a dash, so "-mps" after "-kyil" is a file name and not an option. A
    // dashed word without a value fails at its dash, and a bare word with no blank after it at its
    // first letter. Line ends count as blanks, and case matters.
    const Case cases[] = {
        {" -kyil model.kyil -solver Clp ", &kyOptionsStruc::solverName, "Clp", ""},
        {" kyil  ", &kyOptionsStruc::kyilFile, "", ""},
        {" -kyil -mps ", &kyOptionsStruc::kyilFile, "-mps", ""},
        {" -kyil \"my file\" ", &kyOptionsStruc::kyilFile, "\"my file\"", ""},
        {" -kyil a,b ", &kyOptionsStruc::kyilFile, "a", ","},
        {" -serviceLocation http://h:8080/s?x=1 ", &kyOptionsStruc::serviceLocation,
         "http://h:8080/s?x", "="},
        {" -kyrl out.kyrl % ", &kyOptionsStruc::kyrlFile, "out.kyrl", "%"},
        {" -kyrl what? ", &kyOptionsStruc::kyrlFile, "what?", ""},
        {" -kyil   ", &kyOptionsStruc::kyilFile, "", "-"},
        {" kyil", &kyOptionsStruc::kyilFile, "", "k"},
        {" -KYIL x ", &kyOptionsStruc::kyilFile, "", "-"},
        {" -Solver x ", &kyOptionsStruc::solverName, "", "-"},
        {" exit ", &kyOptionsStruc::kyilFile, "", "e"},
        {" list ", &kyOptionsStruc::kyilFile, "", "l"},
        {"-kyil a\n-solver\ncbc\n", &kyOptionsStruc::solverName, "cbc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kyOptionsStruc record;
        std::string failure = scan(c.text, record);
        EXPECT_EQ(record.*c.field, c.value);
        EXPECT_EQ(failure, *c.failure ? spurious(c.failure[0]) : "");
    }
}

TEST(OptionScanner, Flags)
{
    kyOptionsStruc both;
    // Flags need no blanks around them, so "-h-v" is two flags. For the same reason "-help" is
    // read as "-h" followed by a stray "e".
    EXPECT_EQ(scan("-h-v", both), "");
    EXPECT_TRUE(both.helpRequested);
    EXPECT_TRUE(both.versionRequested);

    kyOptionsStruc help;
    EXPECT_EQ(scan(" -help ", help), spurious('e'));
    EXPECT_TRUE(help.helpRequested);

    kyOptionsStruc words;
    EXPECT_EQ(scan(" --help --version quit ", words), "");
    EXPECT_TRUE(words.helpRequested && words.versionRequested && words.quitRequested);

    kyOptionsStruc helpers;
    EXPECT_EQ(scan(" helpx ", helpers), spurious('x'));
    EXPECT_TRUE(helpers.helpRequested);
}

// The prompt reuses one handle for every line it scans.
TEST(OptionScanner, OneHandleForManyTexts)
{
    kyOptionsStruc record;
    void* scanner = nullptr;
    kysslex_init(&scanner);
    setyyextra(&record, scanner);
    // Each text is scanned to its end before the next is loaded, and the record stays attached
    // throughout. The third line empties the kyilFile set by the first, while solverName survives
    // from the second.
    for (const char* line : {" kyil a.kyil ", " solver clp ", " kyil  "}) {
        kyss_scan_string(line, scanner);
        kysslex(scanner);
    }
    kysslex_destroy(scanner);
    EXPECT_EQ(record.kyilFile, "");
    EXPECT_EQ(record.solverName, "clp");
}

}  // namespace
