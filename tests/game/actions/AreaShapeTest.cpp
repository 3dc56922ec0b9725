// The cells every shape reaches, in order, for attacks, heals and states, on one board.
#include <gtest/gtest.h>

#include <sstream>

#include "game/actions/AtkMethod.h"
#include "game/actions/HealMethod.h"
#include "game/actions/SklMethod.h"
#include "game/units/StandardState.h"
#include "tests/game/units/HeroTestSupport.h"

namespace quill::test {
namespace {

// The hero stands on O; an enemy on a. Every cell has a surface named after it that writes
// down what reaches it. Two cells out in any direction is the board's edge.
const std::vector<std::string> kBoard = {
    "    a", "  b   c", "d   e   f", "  g   h", "i   O   j", "  k   l", "m   n   o", "  p   q", "    r",
};

// Each cast writes what it did into two logs kept by the fixture: events, filled by the cell
// surfaces, and fired, filled by the time points. Reached and Points turn a log into one short
// string and then empty it, so each cast has to be read before the next one starts.
class AreaShapeTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        board = std::make_unique<TestBoard>(kBoard, -2, -3);
        // Cell fails the test unless a mark stands exactly once on the map. The marks also keep
        // clear of '#', '^', 'P' and 'E', for which TestBoard would place surfaces or units of its
        // own.
        for (const auto& row : kBoard)
            for (char c : row)
                if (c != ' ') PutSurface(board->Cell(c), std::string(1, c));
        // The fractional attack makes the rounding visible: 2 + 0.5 = 2.5 has to arrive as 3,
        // where rounding down would give 2.
        hero = MakeUnit(board->Cell('O'), "Player", 10, 0.5f);
        MakeUnit(board->Cell('a'), "Enemy");
        // Drops whatever placing the units wrote, so that the first Reached sees its own cast
        // alone.
        events.clear();
        state.ID = "ST_Test";
    }
    /// "cell:direction" for every cell an effect of `kind` reached, checking its amount.
    std::string Reached(const std::string& kind) {
        // An event reads "cell kind amount direction", but a state has no amount. Thus "e damage 3
        // Up" becomes "e:Up", and "e state Up" gives the same. Events of another kind are skipped,
        // yet the final clear drops them too.
        std::string out;
        for (const std::string& e : events) {
            std::istringstream in(e);
            std::string cell, what, amount, dir;
            in >> cell >> what;
            if (what != kind) continue;
            if (kind != "state") {
                in >> amount;
                EXPECT_EQ(amount, "3") << "2 plus attack 0.5, rounded up once: " << e;
            }
            in >> dir;
            out += (out.empty() ? "" : " ") + cell + ":" + dir;
        }
        events.clear();
        return out;
    }
    /// Cells given to the before and after points, "x" when none was fired, "-" for no cell.
    std::string Points(StateTimePoint before, StateTimePoint after) {
        // "x" and "-" must stay apart: a point that fired without a cell is a different result
        // from one that never fired.
        auto name = [this](StateTimePoint p) {
            auto f = Fired(p);
            if (f.empty()) return std::string("x");
            return f[0].cell ? board->Names({f[0].cell}) : std::string("-");
        };
        std::string out = name(before) + "/" + name(after);
        // Cleared only after both names are built, since both read the same log.
        fired.clear();
        return out;
    }
    std::unique_ptr<TestBoard> board;
    FightUnit* hero = nullptr;
    StandardState state;
};

TEST_F(AreaShapeTest, EveryShapeForAttacksHealsAndStates) {
    struct Row {
        ZoneType zone;
        HexDir dir;
        int distance;
        const char* list;                // the attack's returned list
        const char* hits;                // cells the attack reached
        const char* points;              // cells given to the before/after points of attacks and heals
        // A null pointer here means "same as the attack", while an empty string would mean "expect
        // no cells". The four optional columns rely on that difference.
        const char* healList = nullptr;  // when the heal differs from the attack
        const char* healHits = nullptr;
        const char* stateList = nullptr;  // when the state differs from the attack
        const char* stateHits = nullptr;
    };
    using Z = ZoneType;
    using D = HexDir;
    // The list and the hits are separate expectations, because a listed cell need not be struck:
    // Line Up 3 lists "e a" but hits only a, where the enemy stands, and Line LeftDown 3 meets no
    // enemy and hits nothing. Points can also fire for an empty list: Single Up 3 runs past the
    // rim and returns no cell, yet both points get a, the last cell on the way.
    const Row rows[] = {
        {Z::None, D::Up, 1, "", "", "x/x"},
        {Z::Single, D::Up, 2, "a", "a:Up", "a/a"},
        {Z::Single, D::Up, 3, "", "", "a/a"},  // off the board: the last cell reached
        {Z::Single, D::Up, 0, "e", "e:Up", "e/e"},
        {Z::Single, D::Up, 11, "", "", "a/a"},
        {Z::Sweep, D::Up, 1, "e g h", "e:Up g:LeftUp h:RightUp", "e/e"},
        {Z::Sweep, D::RightDown, 3, "null null null", "", "-/-"},  // P is o, on the rim
        {Z::Sweep, D::Up, 4, "", "", "a/a"},
        {Z::Impale, D::Up, 3, "e a", "e:Up a:Up", "-/-"},
        {Z::Impale, D::Down, 2, "n r", "n:Down r:Down", "r/r"},
        {Z::Radiate, D::Up, 2, "", "", "x/x"},
        {Z::Flank, D::Up, 2, "e b c", "b:LeftUp c:RightUp", "e/e", "b c e", nullptr},
        {Z::Flank, D::LeftDown, 2, "k p i", "p:Down i:LeftUp", "k/k", "p i k", nullptr},
        {Z::Line, D::Up, 3, "e a", "a:Up", "a/a", nullptr, nullptr, "a", nullptr},
        {Z::Line, D::LeftDown, 3, "k m m", "", "m/-", nullptr, nullptr, "m", nullptr},
        {Z::Circle, D::Up, 1, "k h n e g l", "k:None h:None n:None e:None g:None l:None", "O/-"},
        {Z::Circle, D::Up, 0, "", "", "O/-"},
        {Z::Annulus, D::Up, 2, "m f p r c a i b d j q o",
         "m:None f:None p:None r:None c:None a:None i:None b:None d:None j:None q:None o:None", "O/-"},
        {Z::Annulus, D::Up, 0, "", "", "O/-"},  // the centre holds the hero
        {Z::Self, D::Up, 1, "", "", "x/x", "O", "O:None", "O", "O:None"},
        {Z::Forward, D::Up, 1, "", "", "x/x"},
        {Z::Backward, D::Up, 1, "", "", "x/x"},
        {Z::Trapezoid, D::Up, 1, "", "", "x/x"},
        {Z::Semicircle, D::Up, 1, "", "", "x/x"},
        {Z::SolidCircle, D::Up, 1, "O k h n e g l", "O:None k:None h:None n:None e:None g:None l:None",
         "O/-"},
        {Z::SolidCircle, D::Up, 0, "O", "O:None", "O/-"},
    };
    // The same three objects serve every row, so cells left over from one cast would show up in
    // the list of the next.
    AtkMethod atk;
    HealMethod heal;
    SklMethod skl;
    BaseHex* O = board->Cell('O');
    for (const Row& r : rows) {
        SCOPED_TRACE(ToString(r.zone) + " " + ToString(r.dir) + " " + std::to_string(r.distance));
        const HexList& a =
            atk.SendAtk(hero->gameObject(), hero, hero->combat, 2, r.distance, O, r.dir, r.zone);
        EXPECT_EQ(board->Names(a), r.list);
        EXPECT_EQ(Reached("damage"), r.hits);
        // Reached has emptied events and Points now empties fired, which lets the heal below start
        // from clean logs.
        EXPECT_EQ(Points(StateTimePoint::OnAtkBefore, StateTimePoint::OnAtkAfter), r.points);

        const HexList& h =
            heal.SendHeal(hero->gameObject(), hero, hero->combat, 2, r.distance, O, r.dir, r.zone);
        EXPECT_EQ(board->Names(h), r.healList ? r.healList : r.list) << "heal";
        EXPECT_EQ(Reached("heal"), r.healHits ? r.healHits : r.hits) << "heal";
        const std::string healPoints = Points(StateTimePoint::OnHealBefore, StateTimePoint::OnHealAfter);
        // The table has one points column for attacks and heals. Self is the exception: its attack
        // fires nothing, "x/x", while its heal fires both points on the hero's own cell.
        if (r.zone == Z::Self)
            EXPECT_EQ(healPoints, "O/O");
        else
            EXPECT_EQ(healPoints, r.points) << "heal";

        const HexList& s = skl.SendState(hero->gameObject(), hero, &state, r.distance, O, r.dir, r.zone);
        EXPECT_EQ(board->Names(s), r.stateList ? r.stateList : r.list) << "state";
        EXPECT_EQ(Reached("state"), r.stateHits ? r.stateHits : r.hits) << "state";
        EXPECT_TRUE(fired.empty()) << "states are cast without time points";
        // EXPECT_TRUE does not stop the test, so stray points are cleared here to keep one failing
        // row from spoiling the next.
        fired.clear();
    }
}

// Giant casts start from a list of cells, here just O, and take both a direction and a head
// direction. The fan needs the two to agree: Left with Left gives nine cells, Up with Right gives
// none.
TEST_F(AreaShapeTest, GiantShapesFanOutAndTintWhatTheyHit) {
    AtkMethod atk;
    BaseHex* O = board->Cell('O');
    const HexList stand{O};
    const HexList& fan = atk.SendGiantAtk(hero->gameObject(), hero, hero->combat, 2, 2, stand, HexDir::Left,
                                          HexDir::Left, ZoneType::Trapezoid);
    EXPECT_EQ(board->Names(fan), "g k d i m e b n p");  // the fan, then both edges
    // m lies in the fan to the left and is tinted by the cast; j, on the opposite side, has to
    // stay untouched.
    EXPECT_EQ(board->Cell('m')->PeetTintage(), BaseTintage::EnemyAttack);
    EXPECT_EQ(board->Cell('j')->PeetTintage(), BaseTintage::None);
    EXPECT_EQ(Points(StateTimePoint::OnAtkBefore, StateTimePoint::OnAtkAfter), "-/-");
    // The nine hits of the fan are not checked one by one. Left in the log, they would mix with
    // those of the half circle, which Reached compares in full below.
    events.clear();

    const HexList& wrongHead = atk.SendGiantAtk(hero->gameObject(), hero, hero->combat, 2, 2, stand,
                                                HexDir::Up, HexDir::Right, ZoneType::Trapezoid);
    EXPECT_TRUE(wrongHead.empty());
    EXPECT_EQ(Points(StateTimePoint::OnAtkBefore, StateTimePoint::OnAtkAfter), "-/-")
        << "the points still fire";
    atk.SendGiantAtk(hero->gameObject(), hero, hero->combat, 2, 2, stand, HexDir::None, HexDir::Left,
                     ZoneType::Trapezoid);
    EXPECT_EQ(Points(StateTimePoint::OnAtkBefore, StateTimePoint::OnAtkAfter), "x/x")
        << "no direction, nothing at all";

    const HexList& half = atk.SendGiantAtk(hero->gameObject(), hero, hero->combat, 2, 1, stand, HexDir::Left,
                                           HexDir::Left, ZoneType::Semicircle);
    EXPECT_EQ(board->Names(half), "g e n k");  // neighbour order, the two right-hand sides left out
    // Every hit carries the direction of the cast, Left, even on e and n, which lie above and
    // below O. Sweep, by contrast, gives each cell its own direction.
    EXPECT_EQ(Reached("damage"), "g:Left e:Left n:Left k:Left");

    SklMethod skl;
    const HexList& cast = skl.SendGiantState(hero->gameObject(), hero, &state, 1, stand, HexDir::Left,
                                             HexDir::Left, ZoneType::Semicircle);
    EXPECT_EQ(board->Names(cast), "g e n k");
    EXPECT_EQ(Reached("state"), "g:Left e:Left n:Left k:Left");
}

}  // namespace
}  // namespace quill::test
