/*
 * Checks the game's saved-state format and the GameState operations that change it. Small helpers
 * turn a state or profile into a byte vector through its write method and feed bytes back through
 * read on a string stream, so each test can compare exact bytes or edit single bytes before
 * reading. The format tests pin the byte layout, round trips, clamping of out-of-range stored
 * values, cuts at any byte, size limits and random damage. The operation tests cover achievement
 * ranking, best results, current-profile handling and profile removal. A fixture gives the disk
 * tests a scratch directory and sends the global error log there for the length of each test.
 */
#include "game/state/GameState.h"
#include "game/state/StateFile.h"

#include "engine/util/ZEError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{

typedef std::vector<unsigned char> Bytes;

// Collects what write produces as unsigned bytes, so comparisons against literals such as 0xFF
// hold even where plain char is signed.
Bytes bytesOf(const GameState& state)
{
    std::ostringstream out;
    state.write(out);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

Bytes bytesOf(const Profile& profile)
{
    std::ostringstream out;
    profile.write(out);
    const std::string s = out.str();
    return Bytes(s.begin(), s.end());
}

std::string asString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Returns read's own result, which the tests take as "the whole file was read". shaderModel3
// defaults to true, so stored shadows survive unless a case turns it off.
bool readBytes(GameState& state, const Bytes& bytes, bool shaderModel3 = true)
{
    std::istringstream in(asString(bytes));
    return state.read(in, shaderModel3);
}

void append(Bytes& bytes, const Bytes& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Little-endian 32-bit encoding, the order the expected tables use; for example 0x80000000 gives
// {0x00, 0x00, 0x00, 0x80}.
Bytes le32(unsigned value)
{
    return Bytes{ static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24) };
}

// A state with three profiles and three achievements whose every field differs
// from the defaults, so a field read into the wrong place shows.
void fillSample(GameState& state)
{
    state.sound = false;
    state.soundVolume = 3;
    state.music = false;
    state.musicVolume = 7;

    Profile* anna = new Profile("ANNA");
    anna->sound = false;
    anna->soundVolume = 0;
    anna->music = true;
    anna->musicVolume = 9;
    anna->bestLevel = 7;
    anna->bestResult = 4;
    anna->shadows = false;
    anna->rotBoundaries = true;
    anna->rodSelection = 3;
    anna->assistedMode = false;
    anna->horizontalMouseSens = 1;
    anna->verticalMouseSens = 15;
    anna->clickRotVel = 12;
    anna->rim = false;
    anna->rodRotDir = 1;
    state.profiles.push_back(anna);

    Profile* bob = new Profile("BOB 2");
    bob->bestLevel = 2;
    bob->bestResult = 1;
    bob->rodSelection = 0;
    bob->horizontalMouseSens = 14;
    state.profiles.push_back(bob);

    state.profiles.push_back(new Profile("C"));

    state.achievements.push_back(new Achievement("ANNA", 7, 0));
    state.achievements.push_back(new Achievement("BOB 2", 2, 1));
    state.achievements.push_back(new Achievement("ANNA", 0, 4));
}

// Compares every field a profile writes, so a field that was read into its neighbour's place fails
// here by name.
void expectSameProfile(const Profile& a, const Profile& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.soundVolume, b.soundVolume);
    EXPECT_EQ(a.music, b.music);
    EXPECT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.bestLevel, b.bestLevel);
    EXPECT_EQ(a.bestResult, b.bestResult);
    EXPECT_EQ(a.shadows, b.shadows);
    EXPECT_EQ(a.rotBoundaries, b.rotBoundaries);
    EXPECT_EQ(a.rodSelection, b.rodSelection);
    EXPECT_EQ(a.assistedMode, b.assistedMode);
    EXPECT_EQ(a.horizontalMouseSens, b.horizontalMouseSens);
    EXPECT_EQ(a.verticalMouseSens, b.verticalMouseSens);
    EXPECT_EQ(a.clickRotVel, b.clickRotVel);
    EXPECT_EQ(a.rim, b.rim);
    EXPECT_EQ(a.rodRotDir, b.rodRotDir);
}

// Holds only level and result, so whole achievement lists can be compared with EXPECT_EQ. The
// operator<< below lets gtest print the lists when they differ.
struct Entry
{
    int level;
    int result;
    bool operator==(const Entry& o) const { return level == o.level && result == o.result; }
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "(" << e.level << "," << e.result << ")";
}

// Keeps the list's order, because several tests check the ranking position as well as the
// contents.
std::vector<Entry> entriesOf(const GameState& state)
{
    std::vector<Entry> entries;
    for (const Achievement* a : state.achievements)
        entries.push_back(Entry{ a->level, a->result });
    return entries;
}

// --- The file's bytes -----------------------------------------------------

TEST(GameStateFile, DefaultProfileIsFortyEightBytes)
{
    // The name is stored as a 32-bit length followed by its bytes with no terminator. The size is
    // asserted first so that a miscounted table fails clearly rather than as a long byte diff; 48
    // is 46 fixed bytes plus the two name bytes, the same formula the cut test uses.
    const Bytes expected = {
        0x02, 0, 0, 0, 'A', 'B',
        0x01, 0x0F, 0, 0, 0, 0x01, 0x0F, 0, 0, 0,
        0x01, 0x00, 0x08, 0, 0, 0, 0x01, 0, 0, 0,
        0x01, 0x08, 0, 0, 0, 0x08, 0, 0, 0,
        0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    ASSERT_EQ(expected.size(), 48u);
    EXPECT_EQ(bytesOf(Profile("AB")), expected);
}

TEST(GameStateFile, EmptyStateIsEighteenBytesAndAchievementFourteen)
{
    GameState state;
    // Ten bytes of header settings (a byte and a 32-bit volume each for sound and music), then the
    // 32-bit profile count of zero. The achievement count follows.
    const Bytes header = { 0x01, 0x0F, 0, 0, 0, 0x01, 0x0F, 0, 0, 0, 0, 0, 0, 0 };
    Bytes empty = header;
    append(empty, le32(0));
    ASSERT_EQ(empty.size(), 18u);
    EXPECT_EQ(bytesOf(state), empty);

    state.achievements.push_back(new Achievement("AB", 3, 2));
    Bytes withOne = header;
    append(withOne, le32(1));
    // An achievement is its name as length plus bytes, then level and result as 32-bit values: 12
    // + 2 = 14 bytes for "AB".
    append(withOne, Bytes{ 0x02, 0, 0, 0, 'A', 'B', 0x03, 0, 0, 0, 0x02, 0, 0, 0 });
    EXPECT_EQ(bytesOf(state), withOne);
}

TEST(GameStateFile, RoundTripKeepsEveryFieldAndByte)
{
    GameState original;
    fillSample(original);
    const Bytes bytes = bytesOf(original);

    GameState loaded;
    ASSERT_TRUE(readBytes(loaded, bytes));
    EXPECT_EQ(loaded.sound, false);
    EXPECT_EQ(loaded.soundVolume, 3);
    EXPECT_EQ(loaded.music, false);
    EXPECT_EQ(loaded.musicVolume, 7);
    ASSERT_EQ(loaded.profiles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        expectSameProfile(*loaded.profiles[i], *original.profiles[i]);
    ASSERT_EQ(loaded.achievements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.achievements[i]->profileName, original.achievements[i]->profileName);
    EXPECT_EQ(entriesOf(loaded), entriesOf(original));
    // Writing the loaded state again must give the same bytes, so read and write agree on every
    // field and on order.
    EXPECT_EQ(bytesOf(loaded), bytes);
}

TEST(GameStateFile, BoolIsTrueOnlyForByteOne)
{
    const struct { unsigned char stored; bool expected; } cases[] = {
        { 0x00, false }, { 0x01, true }, { 0x02, false }, { 0xFF, false },
    };
    for (const auto& c : cases)
    {
        Bytes bytes = bytesOf(Profile("AB"));
        // Offset 6 follows the four length bytes and the two name bytes. soundVolume takes offsets
        // 7 to 10, which puts music at 11.
        bytes[6] = c.stored;   // Profile::sound
        bytes[11] = c.stored;  // Profile::music
        std::istringstream in(asString(bytes));
        Profile profile("");
        ASSERT_TRUE(profile.read(in, true));
        EXPECT_EQ(profile.sound, c.expected) << int(c.stored);
        EXPECT_EQ(profile.music, c.expected) << int(c.stored);
    }
}

TEST(GameStateFile, ShadowsNeedShaderModel3)
{
    const struct { bool stored; bool shaderModel3; bool expected; } cases[] = {
        { true, true, true }, { true, false, false }, { false, true, false }, { false, false, false },
    };
    for (const auto& c : cases)
    {
        GameState original;
        original.profiles.push_back(new Profile("AB"));
        original.profiles[0]->shadows = c.stored;
        GameState loaded;
        // shadows is kept only when it was stored true and the reader is told shader model 3 is
        // present. The other three combinations all load false.
        ASSERT_TRUE(readBytes(loaded, bytesOf(original), c.shaderModel3));
        EXPECT_EQ(loaded.profiles[0]->shadows, c.expected);
        // Shadows byte of the first profile: header 14, name 6, four sound fields 10.
        EXPECT_EQ(bytesOf(loaded)[14 + 6 + 10], c.expected ? 1 : 0);
    }
}

TEST(GameStateFile, NameEndsAtZeroByte)
{
    Bytes bytes = bytesOf(Profile("AB"));
    // The length still says two, so both name bytes are consumed even though the name ends at the
    // first.
    bytes[4] = 0;  // "\0B"
    std::istringstream in(asString(bytes));
    Profile profile("x");
    ASSERT_TRUE(profile.read(in, true));
    EXPECT_EQ(profile.name, "");
    EXPECT_EQ(profile.bestLevel, -1);  // the rest of the record is still in step

    // Length 3 covering "A", a zero byte and "C": the string stops at the zero, and the zero does
    // not put the stream into an error state.
    Bytes three = { 3, 0, 0, 0, 'A', 0, 'C' };
    std::istringstream in3(asString(three));
    EXPECT_EQ(readString(in3), "A");
    EXPECT_TRUE(in3.good());
}

// --- Damaged and hand-edited files ------------------------------------------

TEST(GameStateFile, StoredValuesThatBecomeIndicesAreClamped)
{
    // Each case writes one field out of range through a member pointer and checks the value after
    // a read. 16 becomes 15 for a volume, 0 becomes 1 for a sensitivity, and INT_MIN becomes 0 for
    // rodRotDir. INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int.
    const struct { int Profile::*field; int stored; int expected; } cases[] = {
        { &Profile::soundVolume, -1, 0 },      { &Profile::soundVolume, 16, 15 },
        { &Profile::soundVolume, 15, 15 },     { &Profile::musicVolume, 1000, 15 },
        { &Profile::musicVolume, 0, 0 },       { &Profile::horizontalMouseSens, 0, 1 },
        { &Profile::horizontalMouseSens, 15, 15 }, { &Profile::verticalMouseSens, 99, 15 },
        { &Profile::verticalMouseSens, 1, 1 }, { &Profile::clickRotVel, -5, 1 },
        { &Profile::clickRotVel, 16, 15 },     { &Profile::rodSelection, 4, 3 },
        { &Profile::rodSelection, -1, 0 },     { &Profile::rodSelection, 2, 2 },
        { &Profile::rodRotDir, 2, 1 },         { &Profile::rodRotDir, -2147483647 - 1, 0 },
        { &Profile::bestLevel, 8, 7 },         { &Profile::bestLevel, -2, -1 },
        { &Profile::bestLevel, -1, -1 },       { &Profile::bestLevel, 0, 0 },
    };
    for (const auto& c : cases)
    {
        GameState original;
        original.profiles.push_back(new Profile("AB"));
        original.profiles[0]->*c.field = c.stored;
        GameState loaded;
        ASSERT_TRUE(readBytes(loaded, bytesOf(original)));
        EXPECT_EQ(loaded.profiles[0]->*c.field, c.expected) << "stored " << c.stored;
    }

    // The header's own volumes are clamped to the same 0..15 range as a profile's: 40 becomes 15
    // and -3 becomes 0.
    GameState original;
    original.soundVolume = 40;
    original.musicVolume = -3;
    GameState loaded;
    ASSERT_TRUE(readBytes(loaded, bytesOf(original)));
    EXPECT_EQ(loaded.soundVolume, 15);
    EXPECT_EQ(loaded.musicVolume, 0);
}

TEST(GameStateFile, AchievementBeyondTheRosterIsDroppedAndTheRestKept)
{
    GameState original;
    // Levels 8 and -1 lie outside 0..7. Those records are dropped, and the later ones still load
    // in their order.
    original.achievements.push_back(new Achievement("A", 8, 0));
    original.achievements.push_back(new Achievement("B", 7, 1));
    original.achievements.push_back(new Achievement("C", -1, 0));
    original.achievements.push_back(new Achievement("D", 0, 2));
    GameState loaded;
    ASSERT_TRUE(readBytes(loaded, bytesOf(original)));
    EXPECT_EQ(entriesOf(loaded), (std::vector<Entry>{ { 7, 1 }, { 0, 2 } }));
    EXPECT_EQ(loaded.achievements[0]->profileName, "B");
}

TEST(GameStateFile, NegativeCountsMeanNoRecords)
{
    Bytes bytes = bytesOf(GameState());
    // Keeping ten bytes cuts off the profile count just after the four sound fields, so a new
    // count can be put in its place.
    bytes.resize(10);
    append(bytes, le32(0x80000000u));
    append(bytes, bytesOf(Profile("AB")));  // ignored: the count says none
    GameState loaded;
    // The return value is left unchecked; only the absence of records is asserted.
    readBytes(loaded, bytes);
    EXPECT_TRUE(loaded.profiles.empty());
    EXPECT_TRUE(loaded.achievements.empty());
}

TEST(GameStateFile, HugeCountsReadOnlyWhatTheFileHolds)
{
    Bytes bytes = bytesOf(GameState());
    bytes.resize(10);
    // An INT_MAX count with two records behind it: both load, then the end of the data makes read
    // return false.
    append(bytes, le32(0x7FFFFFFFu));
    append(bytes, bytesOf(Profile("AB")));
    append(bytes, bytesOf(Profile("CD")));
    GameState loaded;
    EXPECT_FALSE(readBytes(loaded, bytes));
    ASSERT_EQ(loaded.profiles.size(), 2u);
    EXPECT_EQ(loaded.profiles[1]->name, "CD");
}

// A stream that cannot seek, so a string's length cannot be checked against the
// bytes left before reading.
class OneWayBuffer : public std::streambuf
{
public:
    // setg exposes the whole copied string as the get area. The base streambuf's seek members are
    // left as they are, so they report failure, and tellg and seekg cannot measure what is left.
    // The pointers point into the member copy, so the buffer must outlive any stream that uses it.
    explicit OneWayBuffer(const std::string& text) : text(text)
    {
        setg(&this->text[0], &this->text[0], &this->text[0] + this->text.size());
    }

private:
    std::string text;
};

TEST(GameStateFile, HugeStringLengthIsCutOffOnSeekableAndOneWayStreams)
{
    // A length of 0xFFFFFFF0 with only 100 bytes behind it. Both stream kinds must give an empty
    // string and set failbit rather than try to read that much.
    Bytes bytes = le32(0xFFFFFFF0u);
    append(bytes, Bytes(100, 'A'));

    std::istringstream seekable(asString(bytes));
    EXPECT_EQ(readString(seekable), "");
    EXPECT_TRUE(seekable.fail());

    OneWayBuffer buffer(asString(bytes));
    std::istream oneWay(&buffer);
    EXPECT_EQ(readString(oneWay), "");
    EXPECT_TRUE(oneWay.fail());

    GameState original;
    fillSample(original);
    // A well-formed file must still load whole through the stream that cannot seek, so the reader
    // needs no seeking for valid input.
    OneWayBuffer whole(asString(bytesOf(original)));
    std::istream in(&whole);
    GameState loaded;
    ASSERT_TRUE(loaded.read(in, true));
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));
}

// Cutting the file at every byte keeps exactly the header fields and records
// that lie whole before the cut.
TEST(GameStateFile, FileCutAtEveryByteKeepsTheWholeRecordsBeforeIt)
{
    GameState original;
    fillSample(original);
    const Bytes bytes = bytesOf(original);

    // Where each piece of the file ends.
    std::vector<std::size_t> profileEnds;
    // 14 is the header through the profile count, and each profile is 46 bytes plus its name. For
    // fillSample's names ANNA, BOB 2 and C, the profiles end at 64, 115 and 162.
    std::size_t at = 14;
    for (const Profile* p : original.profiles)
        profileEnds.push_back(at += 46 + p->name.size());
    // Each achievement is 12 bytes plus its name. From the count's end at 166 this gives 182, 199
    // and 215, and the assertion below checks that 215 is the whole file.
    const std::size_t achievementCountEnd = at + 4;
    std::vector<std::size_t> achievementEnds;
    at = achievementCountEnd;
    for (const Achievement* a : original.achievements)
        achievementEnds.push_back(at += 12 + a->profileName.size());
    ASSERT_EQ(at, bytes.size());

    // The loop includes cut == size, the only length that may return true.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
    {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        GameState loaded;
        const bool whole = readBytes(loaded, Bytes(bytes.begin(), bytes.begin() + cut));
        EXPECT_EQ(whole, cut == bytes.size());

        // Header fields: those read whole take the stored value, the rest keep
        // a new profile's defaults.
        EXPECT_EQ(loaded.sound, cut >= 1 ? original.sound : true);
        // The volume is bytes 1 to 4, so it needs a cut of at least 5 bytes. music is byte 5 and
        // musicVolume is bytes 6 to 9, which gives the limits 6 and 10.
        EXPECT_EQ(loaded.soundVolume, cut >= 5 ? original.soundVolume : 15);
        EXPECT_EQ(loaded.music, cut >= 6 ? original.music : true);
        EXPECT_EQ(loaded.musicVolume, cut >= 10 ? original.musicVolume : 15);

        std::size_t profiles = 0;
        // Counts the profiles that end at or before the cut. A profile cut in the middle must not
        // appear at all, not even with partial fields.
        while (profiles < profileEnds.size() && profileEnds[profiles] <= cut)
            ++profiles;
        ASSERT_EQ(loaded.profiles.size(), profiles);
        for (std::size_t i = 0; i < profiles; ++i)
            expectSameProfile(*loaded.profiles[i], *original.profiles[i]);

        std::size_t achievements = 0;
        while (achievements < achievementEnds.size() && achievementEnds[achievements] <= cut)
            ++achievements;
        ASSERT_EQ(loaded.achievements.size(), achievements);
        for (std::size_t i = 0; i < achievements; ++i)
            EXPECT_EQ(loaded.achievements[i]->profileName, original.achievements[i]->profileName);
    }
}

// These ranges are the ones the clamping tests establish: volumes 0..15, sensitivities and click
// speed 1..15, rodSelection 0..3, rodRotDir 0..1, bestLevel -1..7, achievement level 0..7.
void expectInRange(const GameState& state)
{
    EXPECT_TRUE(state.soundVolume >= 0 && state.soundVolume <= 15);
    EXPECT_TRUE(state.musicVolume >= 0 && state.musicVolume <= 15);
    for (const Profile* p : state.profiles)
    {
        EXPECT_TRUE(p->soundVolume >= 0 && p->soundVolume <= 15);
        EXPECT_TRUE(p->musicVolume >= 0 && p->musicVolume <= 15);
        EXPECT_TRUE(p->horizontalMouseSens >= 1 && p->horizontalMouseSens <= 15);
        EXPECT_TRUE(p->verticalMouseSens >= 1 && p->verticalMouseSens <= 15);
        EXPECT_TRUE(p->clickRotVel >= 1 && p->clickRotVel <= 15);
        EXPECT_TRUE(p->rodSelection >= 0 && p->rodSelection <= 3);
        EXPECT_TRUE(p->rodRotDir >= 0 && p->rodRotDir <= 1);
        EXPECT_TRUE(p->bestLevel >= -1 && p->bestLevel <= 7);
    }
    for (const Achievement* a : state.achievements)
        EXPECT_TRUE(a->level >= 0 && a->level <= 7);
}

// Arbitrary bytes, and valid files with bytes changed, never crash the reader
// (the unit tests also run under the address and undefined-behaviour
// sanitizers), never leave a value out of its range, and whatever loads saves
// and loads back the same.
TEST(GameStateFile, ArbitraryBytesLoadSafely)
{
    GameState sample;
    fillSample(sample);
    const Bytes valid = bytesOf(sample);

    // The seed is fixed, so a failing round number always reproduces the same bytes.
    std::mt19937 random(20240611u);
    for (int round = 0; round < 20000; ++round)
    {
        Bytes bytes;
        // Even rounds feed 0 to 199 random bytes. Odd rounds change 1 to 4 bytes of a valid file
        // and, one time in four, also cut it short.
        if (round % 2 == 0)
        {
            bytes.resize(random() % 200);
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(random());
        }
        else
        {
            bytes = valid;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i)
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
            if (random() % 4 == 0)
                bytes.resize(random() % bytes.size());
        }

        GameState loaded;
        // The shader flag is drawn at random as well, so both shadows paths see damaged input.
        readBytes(loaded, bytes, random() % 2 == 0);
        expectInRange(loaded);

        // Whatever loaded must save to a file that reads back whole and writes the same bytes
        // again, which shows that clamping and dropping settle after one pass.
        const Bytes again = bytesOf(loaded);
        GameState reloaded;
        ASSERT_TRUE(readBytes(reloaded, again));
        ASSERT_EQ(bytesOf(reloaded), again) << "round " << round;
        // Stops at the first failing round, with its number, rather than repeating a failure over
        // all 20000 rounds.
        if (::testing::Test::HasFailure())
            FAIL() << "round " << round;
    }
}

// Values the loader used to take as stored: the best result and an
// achievement's result are shown ("5-" and the goals conceded), 0..4.
TEST(GameStateFile, StoredResultsAreClamped)
{
    // Results are clamped to 0..4 in both the profile's best result and an achievement. bestLevel
    // is set to a valid 3 so that only the result is being tested.
    const struct { int stored; int expected; } cases[] = {
        { -1, 0 }, { 0, 0 }, { 4, 4 }, { 5, 4 }, { 2147483647, 4 }, { -2147483647 - 1, 0 },
    };
    for (const auto& c : cases)
    {
        GameState original;
        original.profiles.push_back(new Profile("AB"));
        original.profiles[0]->bestLevel = 3;
        original.profiles[0]->bestResult = c.stored;
        original.achievements.push_back(new Achievement("AB", 3, c.stored));
        GameState loaded;
        ASSERT_TRUE(readBytes(loaded, bytesOf(original)));
        EXPECT_EQ(loaded.profiles[0]->bestResult, c.expected) << "stored " << c.stored;
        EXPECT_EQ(loaded.achievements[0]->result, c.expected) << "stored " << c.stored;
    }
}

// More than the game ever keeps (a name longer than the editor makes, a
// twelfth profile, an eleventh achievement) is damage, as a cut is: what lies
// before it loads, the rest is not read, and the file reads as not whole.
TEST(GameStateFile, MoreThanTheGameKeepsIsDamageLikeACut)
{
    // A name of exactly kMaxNameBytes still loads, while one more byte ends the read.
    const std::string longest(Profile::kMaxNameBytes, 'N');
    struct Case
    {
        const char* what;
        int profiles;
        int achievements;
        std::string lastName;
        bool whole;
        std::size_t profilesLoaded;
        std::size_t achievementsLoaded;
    };
    // The loaded counts show the limits: 11 profiles and 10 achievements load whole. A bad third
    // profile keeps two, and because reading stops there, no achievements load.
    const Case cases[] = {
        { "eleven profiles, ten achievements, the longest name", 11, 10, longest, true, 11, 10 },
        { "a name one byte too long", 3, 2, longest + "N", false, 2, 0 },
        { "a 4 MB name", 3, 2, std::string(4 << 20, 'N'), false, 2, 0 },
        { "a twelfth profile", 12, 2, "L", false, 11, 0 },
        { "an eleventh achievement", 2, 11, "L", false, 2, 10 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameState original;
        for (int i = 0; i < c.profiles; ++i)
            original.profiles.push_back(new Profile(i + 1 == c.profiles ? c.lastName : "P" + std::to_string(i)));
        for (int i = 0; i < c.achievements; ++i)
            original.achievements.push_back(new Achievement("P0", 7, i % 5));
        GameState loaded;
        EXPECT_EQ(readBytes(loaded, bytesOf(original)), c.whole);
        ASSERT_EQ(loaded.profiles.size(), c.profilesLoaded);
        for (std::size_t i = 0; i < c.profilesLoaded; ++i)
            EXPECT_EQ(loaded.profiles[i]->name, original.profiles[i]->name);
        EXPECT_EQ(loaded.achievements.size(), c.achievementsLoaded);
    }

    // A huge count read past what is kept costs nothing more: a million
    // profiles' worth of count with eleven records behind it.
    Bytes bytes = bytesOf(GameState());
    bytes.resize(10);
    append(bytes, le32(1000000));
    // kMostProfiles + 1 records sit behind the count, so the reader must stop at the limit and not
    // at the end of the data.
    for (int i = 0; i < GameState::kMostProfiles + 1; ++i)
        append(bytes, bytesOf(Profile("P")));
    GameState loaded;
    EXPECT_FALSE(readBytes(loaded, bytes));
    EXPECT_EQ(loaded.profiles.size(), static_cast<std::size_t>(GameState::kMostProfiles));
}

// --- Game state operations ------------------------------------------------

TEST(GameState, StartsEmptyWithANewProfilesSoundDefaults)
{
    // A new state has no current profile and a current level of -1, with sound and music on at
    // volume 15.
    GameState state;
    EXPECT_TRUE(state.profiles.empty());
    EXPECT_TRUE(state.achievements.empty());
    EXPECT_EQ(state.currentLevel, -1);
    EXPECT_EQ(state.currentProfile, nullptr);
    EXPECT_TRUE(state.sound);
    EXPECT_EQ(state.soundVolume, 15);
    EXPECT_TRUE(state.music);
    EXPECT_EQ(state.musicVolume, 15);
}

TEST(GameState, CurrentProfileBringsItsSoundSettings)
{
    GameState state;
    Profile* p = new Profile("AB");
    p->sound = false;
    p->soundVolume = 4;
    p->music = true;
    p->musicVolume = 2;
    state.profiles.push_back(p);

    // Making a profile current copies its sound settings into the state. Clearing it with nullptr
    // leaves the copied values in place.
    state.setCurrentProfile(p);
    EXPECT_EQ(state.currentProfile, p);
    EXPECT_FALSE(state.sound);
    EXPECT_EQ(state.soundVolume, 4);
    EXPECT_EQ(state.musicVolume, 2);

    state.setCurrentProfile(nullptr);
    EXPECT_EQ(state.currentProfile, nullptr);
    EXPECT_EQ(state.soundVolume, 4);
}

TEST(GameState, FindProfileMatchesExactNamesOnly)
{
    GameState state;
    state.profiles.push_back(new Profile("ANNA"));
    state.profiles.push_back(new Profile("BOB"));
    // Matching is exact and case-sensitive: no prefix, no trailing space and no case folding, and
    // the empty name matches nothing.
    EXPECT_EQ(state.findProfile("BOB"), state.profiles[1]);
    EXPECT_EQ(state.findProfile("Bob"), nullptr);
    EXPECT_EQ(state.findProfile("ANN"), nullptr);
    EXPECT_EQ(state.findProfile("ANNA "), nullptr);
    EXPECT_EQ(state.findProfile(""), nullptr);
}

TEST(GameState, ResultTextShowsTheWinnersFive)
{
    // The winner's side always shows 5, and the stored result fills the other side.
    EXPECT_EQ(Achievement("AB", 3, 2).resultText(), "5-2");
    EXPECT_EQ(Achievement("AB", 0, 0).resultText(), "5-0");
}

// The list is ordered by level descending and, within a level, by result ascending, with the new
// entry placed before equal older ones. Only index 10 is dropped after an insert. In the 12-entry
// case, {2, 0} goes to the front, making 13 entries, and removing index 10 leaves 12.
TEST(GameState, RecordAchievementRanksByLevelThenResultNewestFirst)
{
    const struct
    {
        std::vector<Entry> before;
        Entry win;
        std::vector<Entry> after;
    } cases[] = {
        { {}, { 0, 3 }, { { 0, 3 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 3, 2 }, { { 3, 1 }, { 3, 2 }, { 3, 2 }, { 1, 0 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 3, 0 }, { { 3, 0 }, { 3, 1 }, { 3, 2 }, { 1, 0 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 3, 4 }, { { 3, 1 }, { 3, 2 }, { 3, 4 }, { 1, 0 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 5, 4 }, { { 5, 4 }, { 3, 1 }, { 3, 2 }, { 1, 0 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 2, 0 }, { { 3, 1 }, { 3, 2 }, { 2, 0 }, { 1, 0 } } },
        { { { 3, 1 }, { 3, 2 }, { 1, 0 } }, { 0, 0 }, { { 3, 1 }, { 3, 2 }, { 1, 0 }, { 0, 0 } } },
        // A full list: the eleventh entry goes, even when it is the new one.
        { std::vector<Entry>(10, Entry{ 7, 0 }), { 0, 0 }, std::vector<Entry>(10, Entry{ 7, 0 }) },
        { { { 7, 0 }, { 6, 0 }, { 5, 0 }, { 4, 0 }, { 3, 0 }, { 2, 0 }, { 1, 0 }, { 0, 0 }, { 0, 1 }, { 0, 2 } },
          { 4, 4 },
          { { 7, 0 }, { 6, 0 }, { 5, 0 }, { 4, 0 }, { 4, 4 }, { 3, 0 }, { 2, 0 }, { 1, 0 }, { 0, 0 }, { 0, 1 } } },
        // A longer list from a file loses only the entry at index 10 per win.
        { std::vector<Entry>(12, Entry{ 1, 1 }), { 2, 0 },
          [] { std::vector<Entry> v(12, Entry{ 1, 1 }); v[0] = Entry{ 2, 0 }; return v; }() },
    };
    for (const auto& c : cases)
    {
        GameState state;
        Profile* p = new Profile("AB");
        state.profiles.push_back(p);
        state.setCurrentProfile(p);
        for (const Entry& e : c.before)
            state.achievements.push_back(new Achievement("OLD", e.level, e.result));
        state.currentLevel = c.win.level;
        // The level comes from currentLevel and the name from the current profile, as the next
        // test shows with "NEW".
        state.recordAchievement(c.win.result);
        EXPECT_EQ(entriesOf(state), c.after) << "win " << c.win;
    }
}

TEST(GameState, NewEntryStandsBeforeEqualOlderOnes)
{
    GameState state;
    Profile* p = new Profile("NEW");
    state.profiles.push_back(p);
    state.setCurrentProfile(p);
    state.achievements.push_back(new Achievement("A", 3, 1));
    state.achievements.push_back(new Achievement("B", 3, 2));
    state.achievements.push_back(new Achievement("C", 1, 0));
    state.currentLevel = 3;
    state.recordAchievement(2);
    ASSERT_EQ(state.achievements.size(), 4u);
    // {3, 2} ties with B's entry and stands before it, at index 1.
    EXPECT_EQ(state.achievements[1]->profileName, "NEW");
    EXPECT_EQ(state.achievements[2]->profileName, "B");
}

TEST(GameState, RecordAchievementKeepsTheBestResult)
{
    // A higher level replaces the best with any result. At the same level, only fewer goals
    // conceded replace it. A lower level changes nothing. From bestLevel -1, the first win at
    // level 0 sets both fields.
    const struct { int bestLevel, bestResult, level, goals, expectedLevel, expectedResult; } cases[] = {
        { 2, 3, 2, 1, 2, 1 },
        { 2, 3, 2, 4, 2, 3 },
        { 2, 3, 2, 3, 2, 3 },
        { 2, 3, 1, 0, 2, 3 },
        { 2, 3, 3, 4, 3, 4 },
        { -1, 0, 0, 4, 0, 4 },
    };
    for (const auto& c : cases)
    {
        GameState state;
        Profile* p = new Profile("AB");
        p->bestLevel = c.bestLevel;
        p->bestResult = c.bestResult;
        state.profiles.push_back(p);
        state.setCurrentProfile(p);
        state.currentLevel = c.level;
        state.recordAchievement(c.goals);
        EXPECT_EQ(p->bestLevel, c.expectedLevel) << c.level << " " << c.goals;
        EXPECT_EQ(p->bestResult, c.expectedResult) << c.level << " " << c.goals;
    }
}

TEST(GameState, BestResultCountsEvenWhenTheAchievementDoesNotRank)
{
    GameState state;
    Profile* p = new Profile("AB");
    state.profiles.push_back(p);
    state.setCurrentProfile(p);
    // Ten level-7 entries fill the list, so a level-0 win sorts to index 10 and is dropped.
    for (int i = 0; i < 10; ++i)
        state.achievements.push_back(new Achievement("OLD", 7, 0));
    state.currentLevel = 0;
    state.recordAchievement(3);
    EXPECT_EQ(state.achievements.size(), 10u);
    for (const Achievement* a : state.achievements)
        EXPECT_EQ(a->profileName, "OLD");
    EXPECT_EQ(p->bestLevel, 0);
    EXPECT_EQ(p->bestResult, 3);
}

TEST(GameState, ClearForgetsTheCurrentProfileAndKeepsTheLevel)
{
    GameState state;
    fillSample(state);
    state.setCurrentProfile(state.profiles[0]);
    state.currentLevel = 4;
    // clear deletes the profiles it owns, so a current-profile pointer would dangle if it were
    // kept.
    state.clear();
    EXPECT_TRUE(state.profiles.empty());
    EXPECT_TRUE(state.achievements.empty());
    EXPECT_EQ(state.currentProfile, nullptr) << "it was deleted with the others";
    EXPECT_EQ(state.currentLevel, 4);
}

TEST(GameState, LoadingForgetsTheCurrentProfile)
{
    GameState state;
    fillSample(state);
    state.setCurrentProfile(state.profiles[1]);
    std::stringstream file(asString(bytesOf(state)));
    // Reading into the same state replaces its records with new objects, so the old current
    // pointer must not survive.
    ASSERT_TRUE(state.read(file, true));
    EXPECT_EQ(state.profiles.size(), 3u);
    EXPECT_EQ(state.currentProfile, nullptr) << "the records read are new ones";
}

TEST(GameState, RemovingAProfileKeepsTheOthersInOrderAndForgetsItAsCurrent)
{
    struct Case
    {
        int removed;       // index among ANNA, BORIS, CARL
        int current;       // index of the current profile, -1 none
        const char* left;  // names left, in order
        bool currentLeft;  // the current profile is still set
    };
    const Case cases[] = {
        {1, -1, "ANNA CARL", false},
        {1, 1, "ANNA CARL", false}, // the current one goes
        {1, 2, "ANNA CARL", true},  // another one is current
        {0, 0, "BORIS CARL", false},
        {2, 0, "ANNA BORIS", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.left);
        GameState state;
        for (const char* name : {"ANNA", "BORIS", "CARL"})
            state.profiles.push_back(new Profile(name));
        // The achievement names the profile being removed, and the count below shows it stays.
        state.achievements.push_back(new Achievement(state.profiles[c.removed]->name, 2, 1));
        Profile* current = c.current >= 0 ? state.profiles[c.current] : nullptr;
        state.setCurrentProfile(current);
        // Removal keeps the order of the rest and clears the current profile only when that
        // profile is the one removed.
        state.removeProfile(state.profiles[c.removed]);
        std::string left;
        for (const Profile* p : state.profiles)
            left += (left.empty() ? "" : " ") + p->name;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(state.currentProfile, c.currentLeft ? current : nullptr);
        EXPECT_EQ(state.achievements.size(), 1u) << "its achievements stay";
    }
}

TEST(GameState, RemovingAProfileNotInTheListChangesNothing)
{
    GameState state;
    state.profiles.push_back(new Profile("ANNA"));
    state.setCurrentProfile(state.profiles[0]);
    // A different object with the same name is not removed, because matching is by pointer;
    // nullptr is ignored.
    Profile stranger("ANNA");
    state.removeProfile(&stranger);
    state.removeProfile(nullptr);
    ASSERT_EQ(state.profiles.size(), 1u);
    EXPECT_EQ(state.currentProfile, state.profiles[0]);
}

// --- Saving and loading files -----------------------------------------------

// A scratch directory for the files and the error log.
class GameStateFileOnDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the created name into pattern, so dir picks up the real directory.
        char pattern[] = "/tmp/vorlan_state_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/gamestate.dat";
        logPath = dir + "/error.txt";
        savedLogPath = errorLogPath;
        // The global error log path is redirected into the scratch directory and restored in
        // TearDown. The char-by-char widening copies each byte as it is, which suffices for the
        // ASCII path mkdtemp produces.
        errorLogPath = std::wstring(logPath.begin(), logPath.end());
    }
    void TearDown() override
    {
        errorLogPath = savedLogPath;
        // Deletes the whole scratch directory, leftover files included.
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    static std::string contents(const std::string& file)
    {
        // An unreadable or missing file gives an empty string, so logLines returns 0 when no log
        // was written.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool exists(const std::string& file)
    {
        struct stat info;
        return ::stat(file.c_str(), &info) == 0;
    }
    // The names in the scratch directory that a save's temporary file takes.
    std::vector<std::string> temporaryFiles() const
    {
        std::vector<std::string> found;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir))
        {
            const std::string name = entry.path().filename().string();
            // "gamestate.dat.tmp" is 17 characters, so the player's own "gamestate.dat.tmpfile"
            // matches as well. The tests use it as a lookalike that must stay.
            if (name.compare(0, 17, "gamestate.dat.tmp") == 0)
                found.push_back(name);
        }
        // Sorted so the result can be compared with an expected list whatever the directory order.
        std::sort(found.begin(), found.end());
        return found;
    }
    int logLines() const
    {
        const std::string log = contents(logPath);
        int lines = 0;
        for (char c : log)
            lines += c == '\n';
        return lines;
    }

    std::string dir;
    std::string path;
    std::string logPath;
    std::wstring savedLogPath;
};

TEST_F(GameStateFileOnDisk, SaveThenLoadGivesTheSameState)
{
    GameState original;
    fillSample(original);
    ASSERT_TRUE(original.save(path));
    EXPECT_EQ(contents(path), asString(bytesOf(original)));
    // No temporary file is left beside the saved file once the save succeeds.
    EXPECT_TRUE(temporaryFiles().empty());

    GameState loaded;
    ASSERT_TRUE(loaded.load(true, path));
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));

    // A second save replaces the first whole, also when it is shorter.
    loaded.clear();
    ASSERT_TRUE(loaded.save(path));
    // An empty state is 18 bytes, so this shows the longer earlier file was replaced and not
    // overwritten in place.
    EXPECT_EQ(contents(path).size(), 18u);
    EXPECT_FALSE(exists(logPath));
}

TEST_F(GameStateFileOnDisk, MissingFileLeavesTheStateEmpty)
{
    GameState state;
    fillSample(state);
    state.soundVolume = 3;
    // Loading a missing file returns false and empties the record lists, but keeps the header
    // settings already in the state. It also writes nothing to the error log.
    EXPECT_FALSE(state.load(true, dir + "/absent.dat"));
    EXPECT_TRUE(state.profiles.empty());
    EXPECT_TRUE(state.achievements.empty());
    EXPECT_EQ(state.soundVolume, 3);
    EXPECT_FALSE(exists(logPath));
}

TEST_F(GameStateFileOnDisk, SaveThatCannotCreateItsFileFailsWithOneLogLine)
{
    // A directory that does not exist, and one that is really a file: both
    // refuse the write whoever runs the test.
    std::ofstream(dir + "/plainfile") << "x";
    const std::string paths[] = { dir + "/missing/gamestate.dat", dir + "/plainfile/gamestate.dat" };
    int expectedLines = 0;
    for (const std::string& target : paths)
    {
        GameState state;
        fillSample(state);
        EXPECT_FALSE(state.save(target));
        // Each failed save adds exactly one log line, so two attempts give two.
        EXPECT_EQ(logLines(), ++expectedLines);
    }
    EXPECT_EQ(contents(logPath).rfind("error: Could not save the game state to ", 0), 0u);
}

// A write that fails half-way (here: the process's file size limit, which holds
// for root as well, standing in for a full disk) leaves the old file whole.
TEST_F(GameStateFileOnDisk, FailedWriteKeepsTheOldFile)
{
    // The old file is 14 header bytes, 49 for "OLD" and a 4-byte achievement count, 67 bytes in
    // all, so the limit is 467.
    GameState old;
    old.profiles.push_back(new Profile("OLD"));
    ASSERT_TRUE(old.save(path));
    const std::string oldBytes = contents(path);

    // The limit lets the error log's line through but not the new state.
    GameState bigger;
    fillSample(bigger);
    bigger.profiles.push_back(new Profile(std::string(1000, 'N')));
    const std::size_t limit = oldBytes.size() + 400;
    ASSERT_GT(bytesOf(bigger).size(), limit);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = bigger.save(path);
    // The limit and the signal handler are restored before any assertion, so the checks and the
    // later load run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(contents(path), oldBytes);
    // The failed save must remove its own temporary file as well as leave the target untouched.
    EXPECT_TRUE(temporaryFiles().empty());
    EXPECT_EQ(logLines(), 1);

    GameState loaded;
    ASSERT_TRUE(loaded.load(true, path));
    ASSERT_EQ(loaded.profiles.size(), 1u);
    EXPECT_EQ(loaded.profiles[0]->name, "OLD");
}

TEST_F(GameStateFileOnDisk, StaleTemporaryFilesFromACrashAreRemoved)
{
    // Left by runs cut short two minutes ago (one by an older version,
    // whose name had no number), and one of another copy of the game saving
    // right now, which stays; a name only like a temporary one stays too.
    const std::string stale[] = {"gamestate.dat.tmp", "gamestate.dat.tmp.4242", "gamestate.dat.tmp.4242.3"};
    for (const std::string& name : stale)
    {
        std::ofstream(dir + "/" + name) << "left over from a run that was cut short, much longer than a state";
        // Both access and modification times are set 120 seconds back, so the save treats these
        // files as stale.
        const struct timeval past[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimes((dir + "/" + name).c_str(), past), 0);
    }
    std::ofstream(dir + "/gamestate.dat.tmp.4343") << "being written";
    std::ofstream(dir + "/gamestate.dat.tmpfile") << "the player's own";
    GameState state;
    ASSERT_TRUE(state.save(path));
    EXPECT_EQ(contents(path), asString(bytesOf(state)));
    // The fresh temporary file and the lookalike remain, and all three aged files are gone.
    EXPECT_EQ(temporaryFiles(), (std::vector<std::string>{"gamestate.dat.tmp.4343", "gamestate.dat.tmpfile"}));
}

// At start, with the save folder's lock held, no other copy can be saving
// there: a killed run's temporary files go however young, those of the file
// of the profile played last too. The files themselves and names only like
// a temporary one stay.
TEST_F(GameStateFileOnDisk, LeftoversOfAKilledRunAreRemovedAtStartWhateverTheirAge)
{
    GameState saved;
    saved.profiles.push_back(new Profile("AB"));
    ASSERT_TRUE(saved.save(path));
    // Writes the last-profile file in the same directory, which the later load reads back into
    // lastProfileName.
    ASSERT_TRUE(saved.rememberLastProfile("AB", path));
    for (const char* name : {"gamestate.dat.tmp.Qx81Ze", "gamestate.dat.tmp.4242", "lastprofile.tmp.aB3dE9",
                             "gamestate.dat.tmpfile", "lastprofile.old"})
        std::ofstream(dir + "/" + name) << "written a moment ago";

    // Removes the state's temporary files and the last-profile file's temporary files regardless
    // of age, while the saved files, "gamestate.dat.tmpfile" and "lastprofile.old" stay.
    GameState::removeCrashLeftovers(path);
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>{"gamestate.dat.tmpfile"});
    EXPECT_FALSE(exists(dir + "/lastprofile.tmp.aB3dE9"));
    EXPECT_TRUE(exists(dir + "/lastprofile.old"));
    GameState loaded;
    ASSERT_TRUE(loaded.load(true, path));
    // Both real files load unchanged after the cleanup, and nothing was logged.
    EXPECT_EQ(bytesOf(loaded), bytesOf(saved));
    EXPECT_EQ(loaded.lastProfileName, "AB");
    EXPECT_FALSE(exists(logPath));
}

}
