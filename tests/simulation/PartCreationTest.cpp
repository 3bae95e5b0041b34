/*
 * Checks how particles are created, retyped and killed, and what bookkeeping each operation leaves
 * behind. CreatePart takes -1 for ordinary creation, -2 for a brush stroke, or a slot number to
 * remake that slot, and answers the particle's index or -1. Creation takes slots from a free chain
 * that KillPart feeds, and it must keep the ordinary map, the energy map and the type counts in
 * line with the particle array. Some tests call step() where a map rebuild or a frame has to come
 * between two operations. The value tests seed the random generator, create a particle, then seed
 * it again and repeat the same draws, so they depend on the order of draws in creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "World.h"
#include "common/Random.h"

TEST(CreatePart, WorksUpToTheLastPixelAndRefusesBeyond)
{
	World w;
	int const i = w.put(PT_DUST, 611, 383);
	// Later lines use i as an index, so a refusal has to stop the test here.
	ASSERT_GE(i, 0);
	EXPECT_EQ(w.map(611, 383), PMAP(i, PT_DUST));
	EXPECT_EQ(w.part(i).x, 611.0f);
	EXPECT_EQ(w.part(i).y, 383.0f);

	EXPECT_EQ(w.put(PT_DUST, 612, 383), -1);
	EXPECT_EQ(w.put(PT_DUST, 611, 384), -1);
	EXPECT_EQ(w.put(PT_DUST, -1, 10), -1);
	EXPECT_EQ(w.put(PT_DUST, 10, -1), -1);
	EXPECT_EQ(w.put(0x100, 10, 10), -1);      // element id 0 in the low byte
	EXPECT_EQ(w.put(PT_146, 10, 10), -1);     // disabled
	EXPECT_EQ(w.put(200, 10, 10), -1);        // unclaimed slot
	// The seven refused calls leave the count at the one particle that was made.
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 1);
}

TEST(CreatePart, SlotNumbersOutsideTheArrayAreRefusedWithoutEffect)
{
	World w;
	int const metal = w.put(PT_METL, 50, 50);
	// The values sit just past both ends and far beyond them. -1 and -2 are missing because they
	// are valid requests for ordinary and brush creation.
	for (int slot : {NPART, NPART + 1, 1 << 30, -4, -100})
	{
		SCOPED_TRACE(slot);
		EXPECT_EQ(w.sim->CreatePart(slot, 60, 60, PT_DUST), -1);
		EXPECT_EQ(w.sim->CreatePart(slot, 50, 50, PT_SPRK), -1); // not even a spark
		EXPECT_EQ(w.sim->CreatePart(slot, 70, 70, 236), -1);
	}
	EXPECT_EQ(w.map(60, 60), 0u);
	EXPECT_EQ(w.part(metal).type, PT_METL);
	EXPECT_EQ(w.sim->airPressure[(70 / 4) * XCELLS + 70 / 4], 0.0f);
	// The metal took slot 0, so slot 1 still heads the chain: no refused call used up a slot.
	EXPECT_EQ(w.sim->freeIndex, 1);

	// The last slot itself may be remade.
	EXPECT_EQ(w.sim->CreatePart(NPART - 1, 80, 80, PT_DUST), NPART - 1);
	// The highest index in use has to rise to the remade slot, or loops that stop at
	// lastActiveIndex would miss the particle.
	EXPECT_EQ(w.sim->lastActiveIndex, NPART - 1);
}

// A spark is not a new particle. The conductor already on the pixel keeps its slot, becomes SPRK,
// and remembers its old type in ctype; the call answers that slot.
TEST(CreatePart, SparkTurnsTheConductorOnThePixelIntoSpark)
{
	World w;
	EXPECT_EQ(w.sim->CreatePart(-1, 30, 30, PT_SPRK), -1); // empty pixel

	int const metal = w.put(PT_METL, 20, 20);
	EXPECT_EQ(w.sim->CreatePart(-1, 20, 20, PT_SPRK), metal);
	EXPECT_EQ(w.part(metal).type, PT_SPRK);
	EXPECT_EQ(w.part(metal).ctype, PT_METL);
	EXPECT_EQ(w.part(metal).life, 4);
	EXPECT_EQ(w.map(20, 20), PMAP(metal, PT_SPRK));
	EXPECT_EQ(w.sim->typeCounts[PT_SPRK], 0); // no count changes

	int const resting = w.put(PT_METL, 21, 20);
	// A metal with life left is still resting after an earlier spark and refuses another.
	w.part(resting).life = 3;
	EXPECT_EQ(w.sim->CreatePart(-1, 21, 20, PT_SPRK), -1);
	EXPECT_EQ(w.part(resting).type, PT_METL);

	// WIRE takes the spark as a state in ctype and keeps its type, so the call answers -1 although
	// it had an effect.
	int const wire = w.put(PT_WIRE, 22, 20);
	EXPECT_EQ(w.sim->CreatePart(-2, 22, 20, PT_SPRK), -1);
	EXPECT_EQ(w.part(wire).ctype, 1);

	int const sand = w.put(PT_SAND, 23, 20);
	EXPECT_EQ(w.sim->CreatePart(-1, 23, 20, PT_SPRK), -1);
	EXPECT_EQ(w.part(sand).type, PT_SAND);
}

TEST(CreatePart, SparkFromABrushRunsThroughAWholeInstBody)
{
	World w;
	// A horizontal INST wire, and a vertical one crossing it without joining.
	for (int x = 100; x <= 140; x++)
		w.put(PT_INST, x, 100);
	// The vertical wire leaves out y = 100 because the horizontal one already holds that pixel. It
	// touches the horizontal wire from above and below at x = 120.
	for (int y = 80; y <= 120; y++)
		if (y != 100)
			w.put(PT_INST, 120, y);
	int const far = w.put(PT_INST, 200, 200);

	int const first = w.sim->CreatePart(-2, 100, 100, PT_SPRK);
	// The answer is the particle under the brush, although the flood changed the whole row of 41.
	EXPECT_EQ(first, ID(w.map(100, 100)));
	for (int x = 100; x <= 140; x++)
		EXPECT_EQ(TYP(w.map(x, 100)), PT_SPRK) << x;
	// One pixel from each arm of the vertical wire: the spark goes straight through the crossing
	// without turning into either arm.
	EXPECT_EQ(TYP(w.map(120, 90)), PT_INST);
	EXPECT_EQ(TYP(w.map(120, 110)), PT_INST);
	EXPECT_EQ(w.part(far).type, PT_INST);

	// An INST whose life is not 0 is already sparked.
	EXPECT_EQ(w.sim->FloodSparkInst(100, 100, PT_SPRK, PT_INST), 1);
}

// The free chain works as a stack: a kill puts the slot at its head, and the next creation takes
// it from there.
TEST(CreatePart, KilledSlotIsTheNextOneReused)
{
	World w;
	int const a = w.put(PT_DUST, 10, 10);
	int const b = w.put(PT_DUST, 11, 10);
	int const c = w.put(PT_DUST, 12, 10);
	ASSERT_EQ(a, 0);
	ASSERT_EQ(b, 1);
	ASSERT_EQ(c, 2);
	w.sim->KillPart(b);
	EXPECT_EQ(w.map(11, 10), 0u);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 2);
	EXPECT_EQ(w.put(PT_WATR, 50, 50), b);

	// Killing twice puts the slot on the chain once.
	w.sim->KillPart(a);
	w.sim->KillPart(a);
	EXPECT_EQ(w.put(PT_DUST, 60, 60), a);
	// If the second kill had linked slot a again, the chain would lead from a back to a and hand
	// it out twice. Getting 3, the first slot never used, shows the chain is intact.
	EXPECT_EQ(w.put(PT_DUST, 61, 60), 3);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 3);
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(KillPart, IndicesOutsideTheArrayDoNothing)
{
	World w;
	w.put(PT_DUST, 10, 10);
	// The head of the chain is compared afterwards, since a bad index that got linked in would
	// show up there.
	int const head = w.sim->freeIndex;
	w.sim->KillPart(-1);
	w.sim->KillPart(NPART);
	w.sim->KillPart(1 << 30);
	EXPECT_EQ(w.sim->freeIndex, head);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 1);
	EXPECT_EQ(TYP(w.map(10, 10)), PT_DUST);
}

TEST(KillPart, ParticleOutsideTheWorldStillFreesItsSlot)
{
	World w;
	int const i = w.put(PT_DUST, 10, 10);
	// Moving the particle by hand leaves its map entry at (10, 10), and its new position has no
	// map cell to clear.
	w.part(i).x = -50.0f;
	w.sim->KillPart(i);
	EXPECT_EQ(w.part(i).type, 0);
	EXPECT_EQ(w.sim->freeIndex, i);
	EXPECT_EQ(w.map(10, 10), PMAP(i, PT_DUST)); // the stale entry is the next rebuild's business
}

TEST(CreatePart, CountsAndBothMapsStayRight)
{
	World w;
	int const phot = w.put(PT_PHOT, 40, 40);
	// An ordinary particle and an energy particle can share a pixel because each kind has its own
	// map.
	int const dust = w.put(PT_DUST, 40, 40); // the energy map does not block ordinary particles
	ASSERT_GE(dust, 0);
	EXPECT_EQ(w.map(40, 40), PMAP(dust, PT_DUST));
	EXPECT_EQ(w.energy(40, 40), PMAP(phot, PT_PHOT));
	EXPECT_EQ(w.sim->typeCounts[PT_PHOT], 1);

	w.sim->DeletePartAt(40, 40); // the photon goes first
	EXPECT_EQ(w.energy(40, 40), 0u);
	EXPECT_EQ(w.map(40, 40), PMAP(dust, PT_DUST));
	EXPECT_EQ(w.sim->typeCounts[PT_PHOT], 0);
	// With the energy map empty at this pixel, the second delete reaches the dust. Further deletes
	// find nothing and must leave the counts alone.
	w.sim->DeletePartAt(40, 40);
	EXPECT_EQ(w.map(40, 40), 0u);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 0);
	w.sim->DeletePartAt(40, 40);
	w.sim->DeletePartAt(-1, 40);
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 0); // never below zero

	// An occupied pixel refuses an ordinary particle.
	int const stone = w.put(PT_STNE, 41, 40);
	EXPECT_EQ(w.put(PT_DUST, 41, 40), -1);
	EXPECT_EQ(w.map(41, 40), PMAP(stone, PT_STNE));

	// Remaking a slot in place moves its entry.
	EXPECT_EQ(w.sim->CreatePart(stone, 45, 45, PT_PHOT), stone);
	EXPECT_EQ(w.map(41, 40), 0u);
	EXPECT_EQ(w.energy(45, 45), PMAP(stone, PT_PHOT));
	// Remaking a slot differs from killing it and creating again: the count of the former element
	// stays as it was.
	EXPECT_EQ(w.sim->typeCounts[PT_STNE], 1); // the old element is not subtracted
	EXPECT_TRUE(MapsMatchParticles(*w.sim));
}

TEST(ChangePartType, MovesTheEntryBetweenMapsAndKeepsTheFields)
{
	World w;
	int const i = w.put(PT_DUST, 30, 30);
	// A field that creation would reset; finding 77 after the change shows that a type change
	// leaves the other fields in place.
	w.part(i).tmp = 77;
	w.sim->ChangePartType(i, 30, 30, PT_PHOT);
	EXPECT_EQ(w.part(i).type, PT_PHOT);
	EXPECT_EQ(w.part(i).tmp, 77);
	EXPECT_EQ(w.map(30, 30), 0u);
	EXPECT_EQ(w.energy(30, 30), PMAP(i, PT_PHOT));
	// ChangePartType leaves typeCounts as it was, so the slot still counts as DUST while it holds
	// a PHOT.
	EXPECT_EQ(w.sim->typeCounts[PT_DUST], 1); // counts are not touched

	w.sim->ChangePartType(i, 30, 30, PT_SAND);
	EXPECT_EQ(w.map(30, 30), PMAP(i, PT_SAND));
	EXPECT_EQ(w.energy(30, 30), 0u);

	// Bad arguments do nothing.
	w.sim->ChangePartType(i, 612, 30, PT_WATR);
	// 256 is one past the last element id, just as 612 is one past the last column and NPART one
	// past the last slot.
	w.sim->ChangePartType(i, 30, 30, 256);
	w.sim->ChangePartType(i, 30, 30, -1);
	w.sim->ChangePartType(NPART, 30, 30, PT_WATR);
	w.sim->ChangePartType(-1, 30, 30, PT_WATR);
	EXPECT_EQ(w.part(i).type, PT_SAND);

	// A disabled element becomes 0.
	w.sim->ChangePartType(i, 30, 30, PT_146);
	EXPECT_EQ(w.part(i).type, 0);
}

// Creating a stickman also places a spawn point on its pixel, and a second stickman or spawn point
// of the same kind is refused while the first exists. STKM and STKM2 are tracked apart, so one
// does not block the other.
TEST(Stickmen, OneOfEachWithItsSpawnPoint)
{
	World w;
	int const stkm = w.put(PT_STKM, 100, 100);
	ASSERT_GE(stkm, 0);
	EXPECT_EQ(w.sim->player1.spawned, 1);
	EXPECT_EQ(w.sim->player1.element, PT_DUST);
	EXPECT_EQ(w.part(stkm).life, 100);
	// Leg positions are offsets from the body at (100, 100): this knee is at (-1, +6) and the
	// second foot at (+3, +12).
	EXPECT_EQ(w.sim->player1.legs[0], 99.0f);  // knee 1
	EXPECT_EQ(w.sim->player1.legs[1], 106.0f);
	EXPECT_EQ(w.sim->player1.legs[12], 103.0f); // foot 2
	EXPECT_EQ(w.sim->player1.legs[13], 112.0f);
	EXPECT_EQ(TYP(w.map(100, 100)), PT_SPAWN); // the stickman's entry comes with the next rebuild
	EXPECT_EQ(w.sim->typeCounts[PT_SPAWN], 1);

	EXPECT_EQ(w.put(PT_STKM, 200, 100), -1);
	EXPECT_EQ(w.put(PT_SPAWN, 210, 100), -1);
	EXPECT_GE(w.put(PT_STKM2, 300, 100), 0);
	EXPECT_EQ(TYP(w.map(300, 100)), PT_SPAWN2);

	w.sim->KillPart(stkm);
	EXPECT_EQ(w.sim->player1.spawned, 0);
	w.sim->DeletePartAt(100, 100); // the spawn point would bring the stickman back itself
	w.step();
	EXPECT_GE(w.put(PT_STKM, 200, 100), 0);
}

TEST(Fighters, AtMostAHundredAndTheCountNeverWraps)
{
	World w;
	int made = 0;
	// The fighters stand 5 pixels apart, 110 to a row, so no attempt fails for an occupied pixel
	// or a position outside the world. The 20 refusals come from the limit alone.
	for (int k = 0; k < 120; k++)
		made += w.put(PT_FIGH, 10 + 5 * (k % 110), 50 + 20 * (k / 110)) >= 0;
	EXPECT_EQ(made, 100);
	EXPECT_EQ(w.sim->fighterCount, 100);
	EXPECT_EQ(w.sim->typeCounts[PT_FIGH], 0); // fighters are not counted at creation

	// A fighter record freed by a kill is the one the next fighter takes.
	int victim = -1;
	// A fighter's tmp is the number of its record, so this finds the particle that owns record 7.
	for (int i = 0; i <= w.sim->lastActiveIndex; i++)
		if (w.part(i).type == PT_FIGH && w.part(i).tmp == 7)
			victim = i;
	ASSERT_GE(victim, 0);
	w.sim->KillPart(victim);
	EXPECT_EQ(w.sim->fighterCount, 99);
	w.step();
	int const again = w.put(PT_FIGH, 500, 300);
	ASSERT_GE(again, 0);
	EXPECT_EQ(w.part(again).tmp, 7);

	// A fighter made by a type change was never counted: removing it must not wrap the count.
	w.sim->Clear();
	int const dust = w.put(PT_DUST, 20, 20);
	w.sim->ChangePartType(dust, 20, 20, PT_FIGH);
	w.sim->KillPart(dust);
	// The kill finds the count already at 0 and must leave it there. The next fighter is then
	// accepted and counted as the first.
	EXPECT_EQ(w.sim->fighterCount, 0);
	EXPECT_GE(w.put(PT_FIGH, 30, 30), 0);
	EXPECT_EQ(w.sim->fighterCount, 1);
}

// A brush stroke over a clone-like particle sets what it copies instead of creating anything, so
// these calls answer -1 even when they succeed. The test therefore looks at ctype and tmp, not at
// the answer.
TEST(CreatePart, BrushOverClonesTeachesThem)
{
	World w;
	int const clone = w.put(PT_CLNE, 50, 50);
	EXPECT_EQ(w.sim->CreatePart(-2, 50, 50, PT_DUST), -1);
	EXPECT_EQ(w.part(clone).ctype, PT_DUST);
	EXPECT_EQ(w.sim->CreatePart(-2, 50, 50, PT_LIFE | (5 << 8)), -1);
	// For LIFE the bits above the low byte carry the kind: PT_LIFE | (5 << 8) stores PT_LIFE in
	// ctype and 5 in tmp.
	EXPECT_EQ(w.part(clone).ctype, PT_LIFE);
	EXPECT_EQ(w.part(clone).tmp, 5);
	EXPECT_EQ(w.sim->CreatePart(-2, 50, 50, PT_STKM), -1);
	// A clone refuses to learn a stickman and keeps what it learnt before.
	EXPECT_EQ(w.part(clone).ctype, PT_LIFE);

	int const stor = w.put(PT_STOR, 60, 50);
	EXPECT_EQ(w.sim->CreatePart(-2, 60, 50, PT_METL), -1); // solids are not learnt
	EXPECT_EQ(w.part(stor).ctype, 0);
	EXPECT_EQ(w.sim->CreatePart(-2, 60, 50, PT_WATR), -1);
	EXPECT_EQ(w.part(stor).ctype, PT_WATR);

	int const pcln = w.put(PT_PCLN, 70, 50);
	// PCLN does not learn PSCN, so its ctype stays 0.
	EXPECT_EQ(w.sim->CreatePart(-2, 70, 50, PT_PSCN), -1);
	EXPECT_EQ(w.part(pcln).ctype, 0);

	int const dtec = w.put(PT_DTEC, 80, 50);
	EXPECT_EQ(w.sim->CreatePart(-2, 80, 50, PT_LIFE | (3 << 8)), -1);
	EXPECT_EQ(w.part(dtec).ctype, PT_LIFE);
	EXPECT_EQ(w.part(dtec).tmp, 3);

	// A brush never stacks energy particles; ordinary creation replaces the entry.
	int const phot = w.put(PT_PHOT, 90, 50);
	EXPECT_EQ(w.sim->CreatePart(-2, 90, 50, PT_PHOT), -1);
	int const second = w.put(PT_PHOT, 90, 50);
	ASSERT_GE(second, 0);
	// The new photon has its own slot and does not overwrite the earlier one; the energy map
	// simply names the later of the two.
	EXPECT_NE(second, phot);
	EXPECT_EQ(w.energy(90, 50), PMAP(second, PT_PHOT));
}

// These ids act on the air or gravity grid and make no particle. They answer -1 whether or not
// they did anything, so the effect has to be read from the grids.
TEST(CreatePart, PseudoTypesOfFreeSlotsActOnlyWhenEnabled)
{
	World w;
	EXPECT_EQ(w.sim->CreatePart(-2, 5, 5, 236), -1);
	EXPECT_EQ(w.sim->airPressure[1 * XCELLS + 1], 0.0f);

	w.sim->elements[236].Enabled = 1;
	w.sim->elements[243].Enabled = 1;
	EXPECT_EQ(w.sim->CreatePart(-2, 5, 5, 236), -1);
	// Pixel (5, 5) lies in cell (1, 1), as 5 / 4 is 1. The pressure goes to that cell and its
	// neighbours to the right, below and diagonally below.
	EXPECT_FLOAT_EQ(w.sim->airPressure[1 * XCELLS + 1], 0.03f);
	EXPECT_FLOAT_EQ(w.sim->airPressure[2 * XCELLS + 1], 0.03f);
	EXPECT_FLOAT_EQ(w.sim->airPressure[1 * XCELLS + 2], 0.03f);
	EXPECT_FLOAT_EQ(w.sim->airPressure[2 * XCELLS + 2], 0.03f);
	EXPECT_EQ(w.sim->CreatePart(-2, 611, 383, 236), -1); // no cell beyond the edges
	// Pixel (611, 383) is in cell (152, 95), the last column and row, so the three neighbours do
	// not exist and must be skipped.
	EXPECT_FLOAT_EQ(w.sim->airPressure[95 * XCELLS + 152], 0.03f);
	EXPECT_EQ(w.sim->CreatePart(-1, 9, 9, 243), -1);
	// 9 / 4 is 2, so the mass lands in cell (2, 2).
	EXPECT_EQ(w.sim->gravityMass[2 * XCELLS + 2], 5.0f);
	// Slot 0 is still free: no call here took a particle slot.
	EXPECT_EQ(w.sim->freeIndex, 0);
}

TEST(FindNearestPart, LowerIndexWinsTiesAndTheLimitIsStrict)
{
	World w;
	int const centre = w.put(PT_DUST, 100, 100);
	int const left = w.put(PT_ETRD, 95, 100);
	int const right = w.put(PT_ETRD, 105, 100);
	// Both ETRD are 5 pixels from the centre, so the tie goes to the lower index. A limit of -1
	// means no limit; a limit of 5 excludes a distance of exactly 5, while 6 admits it.
	EXPECT_EQ(w.sim->FindNearestPart(centre, PT_ETRD, -1), left);
	EXPECT_LT(left, right);
	EXPECT_EQ(w.sim->FindNearestPart(centre, PT_ETRD, 5), -1);
	EXPECT_EQ(w.sim->FindNearestPart(centre, PT_ETRD, 6), left);
	w.part(left).life = 2; // only resting particles count
	EXPECT_EQ(w.sim->FindNearestPart(centre, PT_ETRD, -1), right);
	// Type -1 accepts any element. The centre is not its own nearest particle, and the left one is
	// still passed over because of its life.
	EXPECT_EQ(w.sim->FindNearestPart(centre, -1, -1), right);
}

TEST(UnlinkSoap, ClearsBothPartnersBackLinks)
{
	World w;
	int const a = w.put(PT_SOAP, 10, 10);
	int const b = w.put(PT_SOAP, 11, 10);
	// In a soap's ctype, 2 marks a link held in tmp and 4 a link held in tmp2. Here a points to b
	// and b points back, so killing a must clear the 4 in b, or b would keep a link to a freed
	// slot.
	w.part(a).ctype = 2;
	w.part(a).tmp = b;
	w.part(b).ctype = 4;
	w.part(b).tmp2 = a;
	w.sim->KillPart(a);
	EXPECT_EQ(w.part(b).ctype, 0);

	// A link that points outside the array is not followed.
	int const c = w.put(PT_SOAP, 12, 10);
	// 6 claims both links at once, and the two indices below fall outside the array at either end.
	w.part(c).ctype = 6;
	w.part(c).tmp = NPART + 5;
	w.part(c).tmp2 = -7;
	w.sim->UnlinkSoap(c);
	EXPECT_EQ(w.part(c).ctype, 0);
}

// Each row creates one particle with the generator seeded, then replays the same draws to
// compute what creation must have stored.
TEST(CreatePart, CreationValues)
{
	struct Row
	{
		const char* name;
		// The low byte is the element id; the bits above it can carry an extra value, as in
		// PT_LIFE | (20 << 8).
		int type;
		// Runs just after the generator is seeded again, so its Rand() calls must match those of
		// creation in number and order. One extra or swapped draw shifts all the values after it.
		std::function<void(const Particle&)> check;
	};
	auto life = [](int expected) { return [=](const Particle& p) { EXPECT_EQ(p.life, expected); }; };
	auto lifeTmp = [](int l, int t) {
		return [=](const Particle& p) {
			EXPECT_EQ(p.life, l);
			EXPECT_EQ(p.tmp, t);
		};
	};
	// The draws come in the order speed, angle, life. The speed runs from about 1.01 (128 *
	// 0.007874016) to about 2.01 (255 * 0.007874016), the angle is a whole degree turned into
	// radians, and the life lies from 480 to 959.
	auto radiation = [](const Particle& p) {
		float const s = (Rand() % 128 + 128) * 0.007874016f;
		float const a = (Rand() % 360) * 0.01745328f;
		EXPECT_EQ(p.life, Rand() % 480 + 480);
		EXPECT_FLOAT_EQ(p.vx, float(s * std::cos(double(a))));
		EXPECT_FLOAT_EQ(p.vy, float(s * std::sin(double(a))));
		// Checks the length of the velocity as a whole; the small tolerance allows for the
		// rounding of each component to float.
		EXPECT_NEAR(std::hypot(p.vx, p.vy), s, 1e-5);
	};
	Row const rows[] = {
		{"FIRE", PT_FIRE, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 50 + 120); }},
		{"LAVA", PT_LAVA, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 120 + 240); }},
		{"ICE", PT_ICEI, [](const Particle& p) { EXPECT_EQ(p.ctype, PT_WATR); }},
		{"NEUT", PT_NEUT, radiation},
		{"ALPH", PT_ALPH, radiation},
		{"BETA", PT_BETA, radiation},
		{"GMMA", PT_GMMA, radiation},
		{"ACID", PT_ACID, life(75)},
		{"CAUS", PT_CAUS, life(75)},
		{"PHOT", PT_PHOT,
			[](const Particle& p) {
				EXPECT_EQ(p.life, 680);
				EXPECT_EQ(p.ctype, 0x3FFFFFFF);
				// One of eight directions 45 degrees apart, at speed 3.
				float const a = (Rand() % 8) * 0.7854f;
				EXPECT_FLOAT_EQ(p.vx, float(3.0 * std::cos(double(a))));
				EXPECT_FLOAT_EQ(p.vy, float(3.0 * std::sin(double(a))));
			}},
		{"PLSM", PT_PLSM, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 150 + 50); }},
		{"CFLM", PT_HFLM, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 150 + 50); }},
		{"NBLE", PT_NBLE, life(0)},
		{"COAL", PT_COAL, lifeTmp(110, 50)},
		{"FUSE", PT_FUSE, lifeTmp(50, 50)},
		{"FSEP", PT_FSEP, life(50)},
		{"EMBR", PT_EMBR, life(50)},
		{"BCOL", PT_BCOL, life(110)},
		{"MORT", PT_MORT, [](const Particle& p) { EXPECT_EQ(p.vx, 2.0f); }},
		{"LIFE type 20", PT_LIFE | (20 << 8),
			[](const Particle& p) {
				EXPECT_EQ(p.ctype, 20);
				// A new cell starts at the number of states less one, here 3 - 1 = 2.
				EXPECT_EQ(p.tmp, 2); // FRG2 has 3 states
			}},
		{"LIFE type 24", PT_LIFE | (24 << 8),
			[](const Particle& p) {
				// The value 24 is not stored: the particle gets kind 0, and its tmp is 0 as well.
				EXPECT_EQ(p.ctype, 0);
				EXPECT_EQ(p.tmp, 0);
			}},
		{"LIGH", PT_LIGH,
			[](const Particle& p) {
				// Vertical gravity pulls down with strength 1: atan2(-1, 0) is -90 degrees.
				EXPECT_EQ(p.temp, 4500.0f);
				EXPECT_EQ(p.life, 30);
				EXPECT_EQ(p.tmp2, 4);
				// -90 + 340 is 250, so the angle falls from 250 to 289, within 20 degrees of
				// straight down at 270.
				EXPECT_EQ(p.tmp, (-90 + Rand() % 40 + 340) % 360);
			}},
		{"TESC 1000", PT_TESC | (1000 << 8), [](const Particle& p) { EXPECT_EQ(p.tmp, 300); }},
		{"TESC 42", PT_TESC | (42 << 8), [](const Particle& p) { EXPECT_EQ(p.tmp, 42); }},
		{"DEUT", PT_DEUT, life(10)},
		{"PUMP", PT_PUMP, life(10)},
		{"GPMP", PT_GPMP, life(10)},
		{"WARP", PT_WARP, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 95 + 70); }},
		{"PIPE", PT_PIPE, life(60)},
		{"PPIP", PT_PPIP, life(60)},
		{"FRZW", PT_FRZW, life(100)},
		{"BIZR", PT_BIZR, [](const Particle& p) { EXPECT_EQ(p.ctype, 0x47FFFF); }},
		{"BIZG", PT_BIZRG, [](const Particle& p) { EXPECT_EQ(p.ctype, 0x47FFFF); }},
		{"BIZS", PT_BIZRS, [](const Particle& p) { EXPECT_EQ(p.ctype, 0x47FFFF); }},
		{"BRAY", PT_BRAY, life(30)},
		{"SING", PT_SING, [](const Particle& p) { EXPECT_EQ(p.life, Rand() % 50 + 60); }},
		{"QRTZ", PT_QRTZ,
			[](const Particle& p) {
				EXPECT_EQ(p.tmp, Rand() % 11);
				EXPECT_EQ(p.pressureMemory[1], 1.5f); // the cell's pressure
			}},
		{"PQRT", PT_PQRT, [](const Particle& p) { EXPECT_EQ(p.tmp, Rand() % 11); }},
		{"GLAS", PT_GLAS, [](const Particle& p) { EXPECT_EQ(p.pressureMemory[1], 1.5f); }},
		{"ELEC", PT_ELEC,
			[](const Particle& p) {
				EXPECT_EQ(p.life, 680);
				float const a = (Rand() % 360) * 0.01745328f;
				EXPECT_FLOAT_EQ(p.vx, float(2.0 * std::cos(double(a))));
				EXPECT_FLOAT_EQ(p.vy, float(2.0 * std::sin(double(a))));
			}},
		{"IGNC", PT_IGNT, life(3)},
		{"TRON", PT_TRON,
			[](const Particle& p) {
				// Hue and direction are drawn in separate statements because C++ does not fix the
				// order in which the operands of a single expression are evaluated.
				int const hue = Rand() % 360;
				int const direction = Rand() % 4;
				// Bit 0 is set, the direction takes bits 5 and 6, and the hue starts at bit 7.
				// Direction 2 with hue 100 gives 1 + 64 + 12800 = 12865.
				EXPECT_EQ(p.tmp, 1 | direction << 5 | hue << 7);
				EXPECT_EQ(p.tmp2, 4);
				EXPECT_EQ(p.life, 5);
			}},
		{"EXOT", PT_EXOT, lifeTmp(1000, 244)},
		{"SOAP", PT_SOAP,
			[](const Particle& p) {
				// tmp and tmp2 hold partner indices in a soap, and 0 would be a real slot, so an
				// unlinked soap starts with -1 in both.
				EXPECT_EQ(p.tmp, -1);
				EXPECT_EQ(p.tmp2, -1);
			}},
		{"MERC", PT_MERC, [](const Particle& p) { EXPECT_EQ(p.tmp, 10); }},
		{"CLST", PT_CLST, [](const Particle& p) { EXPECT_EQ(p.tmp, Rand() % 7); }},
		{"DTEC", PT_DTEC, [](const Particle& p) { EXPECT_EQ(p.tmp2, 2); }},
		{"TSNS", PT_TSNS, [](const Particle& p) { EXPECT_EQ(p.tmp2, 2); }},
		{"DUST", PT_DUST,
			[](const Particle& p) {
				// The plain case: DUST sets no fields of its own, so the leftovers planted in the
				// slot must read as zero. Its pressureMemory[1] stays 0 although the cell's
				// pressure is 1.5.
				EXPECT_EQ(p.life, 0);
				EXPECT_EQ(p.ctype, 0);
				EXPECT_EQ(p.tmp, 0);
				EXPECT_EQ(p.vx, 0.0f);
				EXPECT_EQ(p.dcolour, 0u);
				EXPECT_EQ(p.pressureMemory[0], 0.0f);
				EXPECT_EQ(p.pressureMemory[1], 0.0f);
			}},
	};

	World w;
	for (Row const& row : rows)
	{
		SCOPED_TRACE(row.name);
		// Emptying the world makes slot 0 the next one handed out, and the leftovers below are
		// written into that slot.
		w.sim->Clear();
		// Leftovers in the slot must not survive creation.
		w.part(0).tmp = 99;
		w.part(0).dcolour = 0x12345678;
		w.part(0).flags = FLAG_STAGNANT;
		w.part(0).pressureMemory[0] = 7.0f;
		w.sim->airPressure[(100 / 4) * XCELLS + 100 / 4] = 1.5f;
		// Seeded directly before the creation, so that the first draw after the seed belongs to
		// it.
		fenmoss::SeedRandom(12345);
		int const i = w.put(row.type, 100, 100);
		// A different slot would make the leftover checks meaningless, so the test stops here.
		ASSERT_EQ(i, 0);
		Particle const& p = w.part(i);
		EXPECT_EQ(p.type, row.type & 0xFF);
		EXPECT_EQ(p.x, 100.0f);
		EXPECT_EQ(p.y, 100.0f);
		EXPECT_EQ(p.flags, 0u);
		EXPECT_EQ(p.dcolour, 0u);
		// LIGH sets a temperature of its own, checked in its row, in place of the element's
		// default.
		if ((row.type & 0xFF) != PT_LIGH)
		{
			EXPECT_EQ(p.temp, w.sim->elements[row.type & 0xFF].Temperature);
		}
		fenmoss::SeedRandom(12345);
		row.check(p);
	}
}

TEST(CreatePart, SandEffectVariesPowderColours)
{
	World w;
	w.sim->prettyPowders = 1;
	// step() recomputes sandColour from its counter, so the value is set by hand and no step is
	// taken before the creation.
	w.sim->sandColour = 7;
	fenmoss::SeedRandom(99);
	int const i = w.put(PT_SAND, 100, 100);
	fenmoss::SeedRandom(99);
	// The first draw, from -15 to 14, is shared by the three channels and shifts the brightness;
	// each channel then adds a draw of its own, in the order red, green, blue.
	int const d = Rand() % 30 - 15;
	int const r = 0xFF - 10 + 7 + Rand() % 20 + d;
	int const g = 0xD0 - 10 + 7 + Rand() % 20 + d;
	int const b = 0x90 - 10 + 7 + Rand() % 20 + d;
	// Red can reach 255 - 10 + 7 + 19 + 14 = 285, which without the limit would spill out of its
	// byte when packed.
	auto clamp = [](int c) { return c < 0 ? 0 : (c > 255 ? 255 : c); };
	EXPECT_EQ(w.part(i).dcolour, 0xFF000000u | uint32_t(clamp(r)) << 16 | uint32_t(clamp(g)) << 8 | uint32_t(clamp(b)));

	int const water = w.put(PT_WATR, 110, 100); // not a powder
	EXPECT_EQ(w.part(water).dcolour, 0u);
}
