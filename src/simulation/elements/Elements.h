/*
 * Gives each particle kind a class whose constructor writes constants and function pointers into
 * the inherited Element record. The static update functions act on one particle per call, through
 * the particle array and the pixel map, and the static graphics functions turn a particle into
 * colours through output pointers. What a particle remembers between frames therefore sits in its
 * Particle fields, not in these classes. Several classes lend code to others, among them BIZR,
 * QRTZ, COAL, PCLN, DTEC and STKM, so a change to one of those reaches further than its own
 * element.
 */
#pragma once

#include "simulation/Element.h"
#include "simulation/ElementIds.h"
#include "simulation/StickmanState.h"

// A forward declaration is enough because the functions below take only pointers to Simulation. A
// source that uses its members needs the full class, as Element_WARP.cpp gets by including
// Simulation.h.
class Simulation;

// One class per element id; each constructor only fills the Element record.
// Behaviour functions are static members next to the constructor that stores them.

class Element_NONE : public Element
{
public:
	Element_NONE();
	// The eraser's menu icon; defined with the graphics code, which installs it.
	static PixelBuffer* IconGen(int toolID, int width, int height);
};

// A class with nothing but a constructor is described by constants: movement, flammability,
// hardness, and the limits at which it turns into something else. Element_VOID.cpp is a short
// example, and sets Update to nullptr explicitly.
class Element_DUST : public Element
{
public:
	// The constructors take no arguments and fill inherited fields. As no class here has instance
	// data of its own, copying an object into a plain Element loses nothing; a non-static member
	// added to one of them would be cut off by such a copy.
	Element_DUST();
};

// Water runs its contact reactions from its own side. Its update handles salt, rubidium and fire,
// so SALT, RBDM and LRBD declare no update for these pairs.
class Element_WATR : public Element
{
public:
	Element_WATR();
	// The update functions share this signature because a constructor stores their address in
	// Element::Update. The list has to match even where parameters go unused, as the neighbour
	// counts do in water. i is the particle's index in parts and (x, y) its pixel. pmap points to
	// rows of XRES entries and is read as pmap[y][x], row first. An entry packs type and index,
	// taken apart with TYP and ID, and 0 means an empty pixel.
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_OIL : public Element
{
public:
	Element_OIL();
};

// Other elements end up as fire: vine has its limit at 573 K, wood at 873 K, and steam can ignite
// near rubidium. Fire from steam starts with life 4 and ctype PT_WATR, and water checks that ctype
// before it tries to put a fire out.
class Element_FIRE : public Element
{
public:
	Element_FIRE();
	// In legacy mode this runs UpdateLegacy. A result of 1 from there means that particle i is
	// gone or no longer fire, so nothing after it may go on treating it as fire.
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	// The old melting, thawing and quenching rules; run by update in legacy mode. 1 when the
	// particle at i was removed or solidified.
	static int UpdateLegacy(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours,
		Particle* parts, uint32_t (*pmap)[XRES]);
	// The graphics functions share this signature, which has to match Element::Graphics. cpart is
	// the particle to draw and (nx, ny) its pixel; colours, alpha, fire values and pixel mode are
	// results written through the pointers. A function may write just some of them: the one in
	// Element_WIRE.cpp sets three colours, and none for a ctype outside 0 to 2, so the caller has
	// to pass in usable starting values.
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_STNE : public Element
{
public:
	Element_STNE();
};

// Declares graphics but no update, as do WOOD, SMKE, PLSM, BRCK, HFLM, LIFE, FILT and BRAY: the
// class computes how a particle looks and adds no per-frame step of its own.
class Element_LAVA : public Element
{
public:
	Element_LAVA();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_GUNP : public Element
{
public:
	Element_GUNP();
};

class Element_NITR : public Element
{
public:
	Element_NITR();
};

// On the anchored list in Element_WARP.cpp, so a passing warp cannot carry it off its pixel. PCLN
// and BCLN are on that list as well, PBCN is not.
class Element_CLNE : public Element
{
public:
	Element_CLNE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_GAS : public Element
{
public:
	Element_GAS();
};

class Element_PLEX : public Element
{
public:
	Element_PLEX();
};

class Element_GOO : public Element
{
public:
	Element_GOO();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Water names this element as its low-temperature transition, with the limit at 273.15 K, which is
// 0 degrees Celsius.
class Element_ICEI : public Element
{
public:
	Element_ICEI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_METL : public Element
{
public:
	Element_METL();
};

// A spark takes the place of the conductor it runs through: the particle's type becomes PT_SPRK
// and ctype keeps the conductor's type. WIFI follows this by writing ctype first, then changing
// the type, then setting life to 4. Other elements read both fields. WIRE reacts to a spark with
// life exactly 3 and ctype PT_PSCN, while WIFI listens to life 3 and above for any ctype but
// PT_NSCN.
class Element_SPRK : public Element
{
public:
	Element_SPRK();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_SNOW : public Element
{
public:
	Element_SNOW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Wood declares no update. Its burning rests on Flammable, set to 20, and on the 873 K limit that
// leads to fire; only the colour is computed by code.
class Element_WOOD : public Element
{
public:
	Element_WOOD();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// CreateRandomAround is tied to a place and not to a particle, so a caller needs no neutron of its
// own. With c = 500 it makes about 10 particles, which together add about 60 to the pressure of
// the cell.
class Element_NEUT : public Element
{
public:
	Element_NEUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// A shower of about c / 50 particles of type (1 to 340) flying out of (x, y) from free slots,
	// each adding 6 to the cell's pressure; vx and vy are not used. -1 when refused or the
	// slots ran out, else 0.
	static int CreateRandomAround(Simulation* sim, int c, int x, int y, float vx, float vy, float temp, int type);
};

class Element_PLUT : public Element
{
public:
	Element_PLUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Vine leaves this element behind. A tip that has sprouted a successor sets tmp to 1 before it
// turns into plant; a tip that simply ends does not write that mark.
class Element_PLNT : public Element
{
public:
	Element_PLNT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_ACID : public Element
{
public:
	Element_ACID();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Void has no update because it does not go looking for particles: the move rules drain what tries
// to enter its pixel.
class Element_VOID : public Element
{
public:
	Element_VOID();
};

// Water turns into steam at 373 K. The ctype of steam tells where it came from: PT_FIRE marks the
// product of burning hydrogen, which the update cools by a factor of 0.999 per call while it is
// above 1273 K.
class Element_WTRV : public Element
{
public:
	Element_WTRV();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_CNCT : public Element
{
public:
	Element_CNCT();
};

class Element_DSTW : public Element
{
public:
	Element_DSTW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Salt waits to be found. Dissolving is run by the scan of the water particle, which changes both
// sides, so this class declares no update.
class Element_SALT : public Element
{
public:
	Element_SALT();
};

class Element_SLTW : public Element
{
public:
	Element_SLTW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Diamond is on the anchored list in Element_WARP.cpp, so warp has to move around it.
class Element_DMND : public Element
{
public:
	Element_DMND();
};

class Element_BMTL : public Element
{
public:
	Element_BMTL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// WIFI breaks into this element: its high-pressure limit is 15, where the other elements defined
// alongside it use 257 with no transition.
class Element_BRMT : public Element
{
public:
	Element_BRMT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_PHOT : public Element
{
public:
	Element_PHOT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_URAN : public Element
{
public:
	Element_URAN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_WAX : public Element
{
public:
	Element_WAX();
};

class Element_MWAX : public Element
{
public:
	Element_MWAX();
};

// A spark in PSCN with life 3 turns neighbouring WIRE into a head, and WIFI delivers its signal to
// idle PSCN. Both steps run in the update of the neighbour, so none is declared here.
class Element_PSCN : public Element
{
public:
	Element_PSCN();
};

// The output side of WIRE: a head sparks the NSCN next to it, while PSCN is the side where signals
// enter. WIFI can spark NSCN too, but does not accept a spark in NSCN as input.
class Element_NSCN : public Element
{
public:
	Element_NSCN();
};

class Element_LNTG : public Element
{
public:
	Element_LNTG();
};

class Element_INSL : public Element
{
public:
	Element_INSL();
};

class Element_BHOL : public Element
{
public:
	Element_BHOL();
};

// This is the element the menu shows as VENT. Its effect on the air comes from a HotAir of 0.01,
// applied without an update function.
class Element_WHOL : public Element
{
public:
	Element_WHOL();
};

// Water and steam test for RBDM and LRBD together and treat them alike. The reaction runs in the
// update of the water or steam particle, which is why neither of the two classes declares one.
class Element_RBDM : public Element
{
public:
	Element_RBDM();
};

class Element_LRBD : public Element
{
public:
	Element_LRBD();
};

class Element_NTCT : public Element
{
public:
	Element_NTCT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_SAND : public Element
{
public:
	Element_SAND();
};

class Element_GLAS : public Element
{
public:
	Element_GLAS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_PTCT : public Element
{
public:
	Element_PTCT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_BGLA : public Element
{
public:
	Element_BGLA();
};

class Element_THDR : public Element
{
public:
	Element_THDR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_PLSM : public Element
{
public:
	Element_PLSM();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_ETRD : public Element
{
public:
	Element_ETRD();
};

class Element_NICE : public Element
{
public:
	Element_NICE();
};

class Element_NBLE : public Element
{
public:
	Element_NBLE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_BTRY : public Element
{
public:
	Element_BTRY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_LCRY : public Element
{
public:
	Element_LCRY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// A figure consists of a Particle and a separate StickmanState, so playerp and i always have to
// belong to the same figure. RunStickman is the shared engine, and after it returns 1 the particle
// is gone and parts[i] must not be used as the figure any more. InteractAt makes neither the
// bounds test nor the test for a living particle; for a pixel that may lie outside the world, or
// after an earlier contact that may have killed the figure, InteractChecked is the one to call.
class Element_STKM : public Element
{
public:
	Element_STKM();
	// Puts the stickman of particle i into its standing pose.
	static void InitLegs(Simulation* sim, StickmanState* playerp, int i);
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// The engine of STKM, STK2 and FIGH on the figure's record; 1 when the particle was killed.
	static int RunStickman(StickmanState* playerp, Simulation* sim, int i, int x, int y, int freeNeighbours,
		int otherNeighbours, Particle* parts, uint32_t (*pmap)[XRES]);
	// The figure of particle i touches pixel (x, y).
	static void InteractAt(Simulation* sim, StickmanState* playerp, int i, int x, int y);
	// InteractAt, only inside the world and while particle i lives.
	static void InteractChecked(Simulation* sim, StickmanState* playerp, int i, int x, int y);
};

class Element_SWCH : public Element
{
public:
	Element_SWCH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_SMKE : public Element
{
public:
	Element_SMKE();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_DESL : public Element
{
public:
	Element_DESL();
};

// UpdateBurning serves COAL and BCOL, so a change to the burning steps affects both. The breaks
// flag switches the one step that differs: set for COAL, which can break under pressure, and clear
// for BCOL.
class Element_COAL : public Element
{
public:
	Element_COAL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	// The burning shared with BCOL: every step but breaking under pressure, which only COAL has.
	static int UpdateBurning(Simulation* sim, int i, int x, int y, Particle* parts, uint32_t (*pmap)[XRES], bool breaks);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_LO2 : public Element
{
public:
	Element_LO2();
};

class Element_O2 : public Element
{
public:
	Element_O2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// One of the three conductors WIFI can spark, next to PSCN and NSCN. It has to be idle, with life
// 0, when the signal arrives.
class Element_INWR : public Element
{
public:
	Element_INWR();
};

// Yeast multiplies between 303 K and 317 K, both ends excluded. It becomes DYST by contact with
// dead yeast or through its 373 K limit.
class Element_YEST : public Element
{
public:
	Element_YEST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Dead yeast does not act by itself. Living yeast looks for it up to two pixels away and dies with
// a chance of 1 in 30 for each dead particle found, except in legacy mode.
class Element_DYST : public Element
{
public:
	Element_DYST();
};

class Element_THRM : public Element
{
public:
	Element_THRM();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_GLOW : public Element
{
public:
	Element_GLOW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_BRCK : public Element
{
public:
	Element_BRCK();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// The palette holds three bytes per entry in the order red, green, blue. Entry k starts at byte 3
// * k, so entries run from 0 to 199 and the last one starts at byte 597.
class Element_HFLM : public Element
{
public:
	Element_HFLM();
	// The 200 RGB entries (600 bytes) the cold flame is drawn with.
	static const uint8_t* ColdFlamePalette();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// BurstColour returns a colour in the same 0xRRGGBB form that Burst takes, so an entry from 0 to
// 199 can be turned into a burst directly. Burst removes the firework: parts[i] must not be used
// as the firework afterwards, and the 1 it returns can be passed on as the result of an update.
class Element_FIRW : public Element
{
public:
	Element_FIRW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Entry 0..199 of the burst colours, 0xRRGGBB: a rainbow from magenta through blue, cyan,
	// green and yellow to red.
	static uint32_t BurstColour(int entry);
	// 40 embers of this colour fly out from firework i at (x, y), which is removed. Returns 1.
	static int Burst(Simulation* sim, int i, int x, int y, uint32_t colour);
};

class Element_FUSE : public Element
{
public:
	Element_FUSE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_FSEP : public Element
{
public:
	Element_FSEP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_AMTR : public Element
{
public:
	Element_AMTR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Burns through COAL's UpdateBurning with the breaking step left out, so the particle fields used
// for burning have to keep the same meaning in both elements.
class Element_BCOL : public Element
{
public:
	Element_BCOL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// The work of a clone is split into three steps that PBCN uses too. Learnt tests whether ctype
// names something to copy and, taking the clone by const reference, cannot change it. Learn looks
// for a ctype in the surrounding block, which is needed while Learnt is false. Copy relies on a
// learnt ctype and on the clone being on.
class Element_PCLN : public Element
{
public:
	Element_PCLN();
	// Shared with PBCN: whether ctype names an element to copy, learning it from the 3 x 3
	// block, and making the copies of a clone that is on.
	static bool Learnt(Simulation* sim, const Particle& clone);
	static void Learn(Simulation* sim, int i, int x, int y);
	static void Copy(Simulation* sim, int i, int x, int y);
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_HSWC : public Element
{
public:
	Element_HSWC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_IRON : public Element
{
public:
	Element_IRON();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_MORT : public Element
{
public:
	Element_MORT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// colourTable is static, so there is a single table for the whole process. Having static storage,
// it holds zeros until the first Element_LIFE is constructed, so a read before that gives black.
// Valid indices are 0 to 23; another type needs a larger array as well as its colour.
class Element_LIFE : public Element
{
public:
	Element_LIFE();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Colours of Game-of-Life types 0..23, filled once per process by the first construction.
	static uint32_t colourTable[24];
};

class Element_DLAY : public Element
{
public:
	Element_DLAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_CO2 : public Element
{
public:
	Element_CO2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_DRIC : public Element
{
public:
	Element_DRIC();
};

class Element_CBNW : public Element
{
public:
	Element_CBNW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// A store keeps a particle in its own fields just as a pipe does, which is why PassBetweenPipes
// accepts a STOR as its source. When Release finds no free pixel the particle stays stored, so
// trying again on a later frame loses nothing.
class Element_STOR : public Element
{
public:
	Element_STOR();
	// Lets the stored particle of the store at (x, y) out on the first free pixel of the
	// release order; the store then rests (life 10). Nothing happens when all are taken.
	static void Release(Simulation* sim, Particle& store, int x, int y);
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_PVOD : public Element
{
public:
	Element_PVOD();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_CONV : public Element
{
public:
	Element_CONV();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_CAUS : public Element
{
public:
	Element_CAUS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// NearestPart and FindNearby return a particle index or -1, so the result has to be tested before
// it indexes parts. Distance is Manhattan: an offset of (3, 4) counts as 7, not 5. FindNearby
// returns the first match in scan order, which need not be the closest one. CreateLine includes
// both ends, so a line from (0, 0) to (3, 0) covers four pixels.
class Element_LIGH : public Element
{
public:
	Element_LIGH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Nearest particle a bolt can strike within maxDistance (Manhattan; -1 means 722), or -1.
	static int NearestPart(Simulation* sim, int i, int maxDistance);
	// A line of bolt particles from (x1, y1) to (x2, y2), both ends included; occupied pixels are skipped.
	static void CreateLine(Simulation* sim, int x1, int y1, int x2, int y2, int life, float temp, int tmp, int tmp2);
	// First particle of element t in the 5 x 5 square around (x, y), column by column, or -1.
	static int FindNearby(Simulation* sim, int x, int y, int t);
};

class Element_TESC : public Element
{
public:
	Element_TESC();
};

class Element_DEST : public Element
{
public:
	Element_DEST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_SPNG : public Element
{
public:
	Element_SPNG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_RIME : public Element
{
public:
	Element_RIME();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_FOG : public Element
{
public:
	Element_FOG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Anchored against warp like CLNE and PCLN. The helpers for learning and copying are declared in
// PCLN and shared with PBCN.
class Element_BCLN : public Element
{
public:
	Element_BCLN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_LOVE : public Element
{
public:
	Element_LOVE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_DEUT : public Element
{
public:
	Element_DEUT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Warp moves by trading places with other particles. A tmp2 above 2000 marks charged warp, which
// is held at 10000 K and sheds an electron in about 2 of 100 updates.
class Element_WARP : public Element
{
public:
	Element_WARP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_PUMP : public Element
{
public:
	Element_PUMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_FWRK : public Element
{
public:
	Element_FWRK();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// A pipe has no separate storage: the carried particle lives in the pipe's own fields, one at a
// time, so the target of StoreInPipe and PassBetweenPipes has to be empty. In all three transfer
// functions the source comes first and the destination second. Both are plain Particle references,
// so the compiler will not notice arguments passed the wrong way round where both are modifiable.
// StoreInPipe takes its source as const and cannot remove it, which leaves that step to the
// caller.
class Element_PIPE : public Element
{
public:
	Element_PIPE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Moves pipe i's particle on by at most two pipe pixels (steps counts them), into a portal
	// or out into an empty pixel. origin is the pipe whose update began the push.
	static void PushAlongPipe(Simulation* sim, int i, int steps, int origin);
	// Takes a particle into an empty pipe: the pipe's fields hold it from then on.
	static void StoreInPipe(const Particle& part, Particle& pipe);
	// Hands a carried particle from one pipe (or a STOR) to an empty one.
	static void PassBetweenPipes(Particle& from, Particle& to);
	// Gives the carried particle's fields to part (just created, or a portal slot) and empties the pipe.
	static void ReleaseFromPipe(Particle& pipe, Particle& part);
};

class Element_FRZZ : public Element
{
public:
	Element_FRZZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_FRZW : public Element
{
public:
	Element_FRZW();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_GRAV : public Element
{
public:
	Element_GRAV();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Written once for three elements: BIZRG and BIZRS point to these same functions, so any
// difference between the states has to come from the particle itself. This class has to stay above
// the other two, because their initialisers name its members.
class Element_BIZR : public Element
{
public:
	Element_BIZR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_BIZRG : public Element
{
public:
	Element_BIZRG();
	// The three bizarre states share one behaviour.
	static constexpr UpdateFunc update = &Element_BIZR::update;
	// This is a constant pointer and not a function, so its name already is the address a
	// constructor has to store. Writing &Element_BIZRG::graphics would give a pointer to this
	// pointer, which does not convert to GraphicsFunc. The same holds for update.
	static constexpr GraphicsFunc graphics = &Element_BIZR::graphics;
};

class Element_BIZRS : public Element
{
public:
	Element_BIZRS();
	// The three bizarre states share one behaviour.
	static constexpr UpdateFunc update = &Element_BIZR::update;
	// Points straight at the function in BIZR and not at the alias in BIZRG, so the two derived
	// states do not depend on each other.
	static constexpr GraphicsFunc graphics = &Element_BIZR::graphics;
};

class Element_INST : public Element
{
public:
	Element_INST();
};

class Element_ISOZ : public Element
{
public:
	Element_ISOZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_ISZS : public Element
{
public:
	Element_ISZS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_PRTI : public Element
{
public:
	Element_PRTI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_PRTO : public Element
{
public:
	Element_PRTO();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_PSTE : public Element
{
public:
	Element_PSTE();
};

class Element_PSTS : public Element
{
public:
	Element_PSTS();
};

class Element_ANAR : public Element
{
public:
	Element_ANAR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Only the growing tip is vine. A step does not move the tip: it creates a new VINE particle on
// the next pixel and turns the old one into PLNT, so a strand is plant with vine at its end.
class Element_VINE : public Element
{
public:
	Element_VINE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_INVIS : public Element
{
public:
	Element_INVIS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_116 : public Element
{
public:
	Element_116();
};

class Element_SPAWN2 : public Element
{
public:
	Element_SPAWN2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_SPAWN : public Element
{
public:
	Element_SPAWN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// GrowShell works around the position of the spark, not that of the shield whose update calls it.
// The spark occupies the centre and taken pixels are left alone, so one call adds at most 8
// particles.
class Element_SHLD1 : public Element
{
public:
	Element_SHLD1();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	// Fills the free pixels of the 3 x 3 block around a spark at (sx, sy) with SHLD, each new
	// one with life 7 when lifeSeven is set.
	static void GrowShell(Simulation* sim, int sx, int sy, bool lifeSeven);
};

class Element_SHLD2 : public Element
{
public:
	Element_SHLD2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_SHLD3 : public Element
{
public:
	Element_SHLD3();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_SHLD4 : public Element
{
public:
	Element_SHLD4();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_LOLZ : public Element
{
public:
	Element_LOLZ();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// The update works out the channel from the temperature each time and stores it in tmp, and
// graphics reads tmp. A new temperature therefore changes the colour after the next update, and a
// tmp written from outside is overwritten. The temperature is not changed by conduction, as
// HeatConduct is 0.
class Element_WIFI : public Element
{
public:
	Element_WIFI();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_FILT : public Element
{
public:
	Element_FILT();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_ARAY : public Element
{
public:
	Element_ARAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_BRAY : public Element
{
public:
	Element_BRAY();
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// On warp's anchored list like STKM. It moves by the engine in Element_STKM, working on a
// StickmanState of its own.
class Element_STKM2 : public Element
{
public:
	Element_STKM2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_BOMB : public Element
{
public:
	Element_BOMB();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_C5 : public Element
{
public:
	Element_C5();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_SING : public Element
{
public:
	Element_SING();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Both functions also run for PQRT particles, so they must not assume that parts[i] is PT_QRTZ; a
// step meant for one of the two has to test the type.
class Element_QRTZ : public Element
{
public:
	Element_QRTZ();
	// Also PQRT's functions: what differs follows from the particle's own type.
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_PQRT : public Element
{
public:
	Element_PQRT();
	// A constant pointer, as in BIZRG, so it is stored without an address operator. QRTZ has to be
	// declared above for the initialiser to compile.
	static constexpr UpdateFunc update = &Element_QRTZ::update;
	static constexpr GraphicsFunc graphics = &Element_QRTZ::graphics;
};

class Element_EMP : public Element
{
public:
	Element_EMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_BREC : public Element
{
public:
	Element_BREC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Charged warp emits these through CreatePart at its own pixel, passing -3 as the first argument
// where vine, yeast and wire pass other values or use other helpers.
class Element_ELEC : public Element
{
public:
	Element_ELEC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_ACEL : public Element
{
public:
	Element_ACEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_DCEL : public Element
{
public:
	Element_DCEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_BANG : public Element
{
public:
	Element_BANG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_IGNT : public Element
{
public:
	Element_IGNT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_BOYL : public Element
{
public:
	Element_BOYL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_GEL : public Element
{
public:
	Element_GEL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// The direction codes run clockwise in quarter turns. Modulo 4, adding 1 turns right, adding 3
// turns left and adding 2 reverses: from 3 (down), a right turn gives (3 + 1) % 4 = 0, which is
// left. The score is for comparing directions, so it has to be taken for each candidate with the
// same length.
class Element_TRON : public Element
{
public:
	Element_TRON();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Free-space score of moving in direction (0 left, 1 up, 2 right, 3 down); i is unused.
	static int TryDirection(Simulation* sim, int x, int y, int direction, int i, int length);
};

class Element_TTAN : public Element
{
public:
	Element_TTAN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_EXOT : public Element
{
public:
	Element_EXOT();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_146 : public Element
{
public:
	Element_146();
};

class Element_EMBR : public Element
{
public:
	Element_EMBR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_H2 : public Element
{
public:
	Element_H2();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// The two indices of Attach are not interchangeable: the free link is looked for in j, backward
// first and then forward. A particle has two links, so it can have at most two partners and the
// links form chains or rings. Attach returns nothing, so a caller that needs to know whether a
// full j refused the link has to look at the fields.
class Element_SOAP : public Element
{
public:
	Element_SOAP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
	// Links i to j: as j's backward partner when j has none, else as its forward partner when
	// it has none; nothing when j has both.
	static void Attach(Particle* parts, int i, int j);
};

class Element_NBHL : public Element
{
public:
	Element_NBHL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_NWHL : public Element
{
public:
	Element_NWHL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_MERC : public Element
{
public:
	Element_MERC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// Uses Learnt, Learn and Copy of PCLN, so ctype names the element to copy here as well. Unlike
// PCLN it is not on warp's anchored list and can be displaced.
class Element_PBCN : public Element
{
public:
	Element_PBCN();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_GPMP : public Element
{
public:
	Element_GPMP();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_CLST : public Element
{
public:
	Element_CLST();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Two fields carry the automaton: tmp holds the state all wires read during a frame, and ctype
// collects the next one. An update that wrote tmp directly would let wires updated later in the
// frame see a mixture of two generations.
class Element_WIRE : public Element
{
public:
	Element_WIRE();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_GBMB : public Element
{
public:
	Element_GBMB();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Runs on the engine in Element_STKM. The StickmanState passed along has to be the one of this
// fighter, since the particle alone does not hold the pose.
class Element_FIGH : public Element
{
public:
	Element_FIGH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_FRAY : public Element
{
public:
	Element_FRAY();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_REPL : public Element
{
public:
	Element_REPL();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

// FloodTrigger only leaves marks on the pipe body; the command takes effect when the update loop
// hands the marks on. sparkElement is the conductor the spark runs through, so for a spark
// particle it is the ctype and not PT_SPRK.
class Element_PPIP : public Element
{
public:
	Element_PPIP();
	// Marks the connected body of powered pipe at (x, y) with the command of a PSCN, NSCN or
	// INST spark; the update loop hands the marks to the pipe update.
	static void FloodTrigger(Simulation* sim, int x, int y, int sparkElement);
};

// InRadius accepts every offset for r = 0, so the range is then set by the square the caller
// scans. Radius takes the sensor by non-const reference, so calling it may change the particle.
// The cut to 25 bounds the cost: a full square of that radius is 51 x 51 = 2601 pixels.
class Element_DTEC : public Element
{
public:
	Element_DTEC();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	// Offset (dx, dy) lies within radius r; every offset does for r = 0.
	static bool InRadius(int r, int dx, int dy);
	// Shared with TSNS: the detection radius from tmp2 (cut to 25), and the sparks of a sensor
	// that detected something in the previous frame.
	static int Radius(Particle& sensor);
	// Acts on what was detected in the previous frame, so the output follows a detection one frame
	// later.
	static void SparkOutputs(Simulation* sim, int i, int x, int y, int r);
};

class Element_DMG : public Element
{
public:
	Element_DMG();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Relies on DTEC for its radius and its output sparks, so tmp2 is the detection radius here too,
// with the same cut to 25, and a change to those helpers affects both sensors.
class Element_TSNS : public Element
{
public:
	Element_TSNS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_VIBR : public Element
{
public:
	Element_VIBR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

// Unlike PQRT or BIZRG, this class declares no alias to the functions of a related element, so
// code that wants those of VIBR has to name them through Element_VIBR.
class Element_BVBR : public Element
{
public:
	Element_BVBR();
};

class Element_LGAS : public Element
{
public:
	Element_LGAS();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_FUME : public Element
{
public:
	Element_FUME();
};

class Element_NTRG : public Element
{
public:
	Element_NTRG();
};

class Element_RBER : public Element
{
public:
	Element_RBER();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_MRBR : public Element
{
public:
	Element_MRBR();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
};

class Element_ALPH : public Element
{
public:
	Element_ALPH();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_BETA : public Element
{
public:
	Element_BETA();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};

class Element_GMMA : public Element
{
public:
	Element_GMMA();
	static int update(Simulation* sim, int i, int x, int y, int emptyNeighbours, int otherNeighbours, Particle* parts,
		uint32_t (*pmap)[XRES]);
	static int graphics(RendererView* ren, Particle* cpart, int nx, int ny, int* pixelMode, int* colA, int* colR, int* colG,
		int* colB, int* fireA, int* fireR, int* fireG, int* fireB);
};
