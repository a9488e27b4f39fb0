/*
 * Builds, seeds and frees the roster of computer opponents from a fixed table of eight strength
 * rows. createOpponents walks the table in order, so each row's index becomes the opponent's
 * level, and copies every parameter into a new FoosballAI. seedOpponents must run after
 * createOpponents because it reaches each AI through the roster. destroyOpponents ends the
 * lifetime of everything createOpponents allocated. Callers must call these three in that order.
 */
#include "table/ai/Opponent.h"

#include "table/ai/FoosballAI.h"

namespace {

// One opponent's strength. Speeds are rad/s for turning and table units per
// second for shifting and for the velocity limits; distances and aim errors
// are table units; the reaction time is in seconds; the pass chance is a
// probability.
struct OpponentRow {
    const char* name;
    float rotateSpeed;
    float moveSpeed;
    float shotSpeed;
    float lowerDistance;
    float liftDistance;
    float reactionTime;
    float planVelocityLimit;
    float shootVelocityLimit;
    float aimErrorMoving;
    float aimErrorSlow;
    // keeperFollowRange is 0 in the two rows where keeperFollows is false and 5.5 in every row
    // where it is true.
    bool keeperFollows;
    float keeperFollowRange;
    // 0 for the five weakest rows and 0.4 for the three strongest.
    float passChance;
    const char* bio;
};

// Weakest first: the index is the level. The biographies are the game's own
// texts and stay exactly as written.
const OpponentRow opponentRows[] = {
    {"BOB",
        2.2f, 9.0f, 4.5f, 6.0f, 6.0f, 0.7f, 11.0f, 22.0f, 1.0f, 2.0f, false, 0.0f, 0.0f,
        "Bob is certainly not the best player in the city, but he is very enthusiastic about foosball.\n"
        "He is a funny guy, a real fan of foosball, who is never sad when he loses.\n"
        "If you do not shoot too many own goals, chances are that you will soon beat him."},
    {"ROBERT",
        3.2f, 15.0f, 7.0f, 6.0f, 6.0f, 0.4f, 18.0f, 32.0f, 1.0f, 2.0f, false, 0.0f, 0.0f,
        "Robert often speaks about his foosball achievements from the past. He states that noone in the city could beat him, and the only reason that he is not the best player anymore is that he has slowed down because of his age. Although there are some whispers that his tales from the past are a mixture of reality and fantasy...\n"
        "Anyway, we can state for sure that he is a better defender and a better attacker than Bob."},
    {"DAVID",
        3.2f, 15.0f, 11.0f, 6.0f, 6.0f, 0.4f, 25.0f, 42.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
        "David is a young guy, but his attack is getting dangerous.\n"
        "He is still not fast enough when it comes to defense, but at least he is already quite clever about it.\n"
        "Be careful with him, it is certainly harder to beat him than to beat Robert!"},
    {"NATALIE",
        4.8f, 19.0f, 11.0f, 6.0f, 6.0f, 0.22f, 25.0f, 42.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
        "Natalie is a girl with very good reflexes!\n"
        "The reason that she is a better foosball player than David is that her defense is excellent."},
    {"VIKTOR",
        4.8f, 19.0f, 15.0f, 6.0f, 6.0f, 0.22f, 32.0f, 50.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
        "What makes Viktor better than the average foosball player is his approach to attack.\n"
        "You have to be a good defender to beat him."},
    {"LISA",
        6.0f, 21.0f, 19.0f, 6.0f, 6.0f, 0.18f, 40.0f, 60.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
        "This girl is a real vorlan! Both her defense and attack are on a very high level! Do not expect that you can beat her for the first time! Beating her means you became very good in this game."},
    {"SAM",
        9.0f, 25.0f, 23.0f, 6.0f, 6.0f, 0.14f, 50.0f, 70.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
        "Sam is a professional foosball player. If you thought that it is impossible that someone has better reflexes and faster attack then Lisa, then you were wrong..."},
    {"JOHN THE KING",
        12.0f, 28.0f, 28.0f, 6.0f, 6.0f, 0.11f, 65.0f, 85.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
        "John is absolutely the best foosball player in the city. His speed is unbelievable. They whisper that he is not a human being but a robot controlled by a devilish artifical intelligence... Noone knows whether is it even possible to beat him or not.\n"
        "Such an achievement would require a very talented and experienced player with quite a lot of luck..."},
};

}

// Stores the AI pointer as given; the record never deletes it.
Opponent::Opponent(const std::string& name, const std::string& bio, FoosballAI* ai)
    : name(name), bio(bio), ai(ai)
{
}

// Appends without clearing, so a roster that already holds entries keeps them, and the new
// opponents' indexes then start at its old size rather than at 0.
void createOpponents(std::vector<Opponent*>& roster)
{
    for (const OpponentRow& row : opponentRows) {
        FoosballAI* ai = new FoosballAI();
        ai->rotateSpeed = row.rotateSpeed;
        ai->moveSpeed = row.moveSpeed;
        ai->shotSpeed = row.shotSpeed;
        ai->lowerDistance = row.lowerDistance;
        ai->liftDistance = row.liftDistance;
        ai->reactionTime = row.reactionTime;
        ai->planVelocityLimit = row.planVelocityLimit;
        ai->shootVelocityLimit = row.shootVelocityLimit;
        ai->aimErrorMoving = row.aimErrorMoving;
        ai->aimErrorSlow = row.aimErrorSlow;
        ai->keeperFollows = row.keeperFollows;
        ai->keeperFollowRange = row.keeperFollowRange;
        ai->passChance = row.passChance;
        // The record takes copies of the row's name and bio as std::string, so the table's
        // literals are not referenced afterwards.
        roster.push_back(new Opponent(row.name, row.bio, ai));
    }
}

// The arithmetic is on unsigned 64-bit values and wraps, so any seed is accepted. The same seed on
// a roster built the same way gives every opponent the same sequence again. For example, seed 0
// gives opponent 0 the value 1.
void seedOpponents(std::vector<Opponent*>& roster, std::uint64_t seed)
{
    // Each opponent gets a different stream of the same seed, so two levels
    // never share their draws.
    for (std::size_t i = 0; i < roster.size(); ++i)
        roster[i]->ai->random.seed(seed * 0x100000001b3ULL + i * 0x9e3779b97f4a7c15ULL + 1);
}

void destroyOpponents(std::vector<Opponent*>& roster)
{
    for (Opponent* opponent : roster) {
        // The AI is deleted first because its pointer is read from the record, which must still be
        // alive at that point.
        delete opponent->ai;
        delete opponent;
    }
    // Clearing leaves no pointers to freed records behind, so the vector can be refilled by
    // createOpponents.
    roster.clear();
}
