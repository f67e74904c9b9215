// The JSON Lines trace: one object per frame, written from the records.
#include "headless/runner.h"

#include "common/records.h"

#include <cmath>
#include <cstdio>

namespace {

struct Json {
    std::string out;
    bool first = true; // no comma before the next item of the open object or array

    void Sep()
    {
        if (!first) {
            out += ',';
        }
        first = false;
    }
    void Key(const char* key)
    {
        Sep();
        out += '"';
        out += key;
        out += "\":";
        first = true;
    }
    void Int(int64_t v)
    {
        Sep();
        out += std::to_string(v);
    }
    void Real(double v, int digits)
    {
        Sep();
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        out += text;
    }
    void Float(float v) { Real(v, 9); }
    void Double(double v) { Real(v, 17); }
    void String(const std::string& s)
    {
        Sep();
        out += '"';
        for (char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += c;
            }
        }
        out += '"';
    }
    void Open(char c)
    {
        Sep();
        out += c;
        first = true;
    }
    void Close(char c)
    {
        out += c;
        first = false;
    }
    void Field(const char* key, int64_t v)
    {
        Key(key);
        Int(v);
    }
    void FloatField(const char* key, float v)
    {
        Key(key);
        Float(v);
    }
    void PairField(const char* key, const int32_t (&v)[2])
    {
        Key(key);
        Open('[');
        Int(v[0]);
        Int(v[1]);
        Close(']');
    }
};

void WriteState(Json& j)
{
    const GameState& s = gameState;
    j.Key("state");
    j.Open('{');
    j.Field("scene", s.scene);
    j.Field("stage", s.stage);
    j.Field("farScrollX", s.farScrollX);
    j.Field("scrollDivider", s.scrollDivider);
    j.Field("nearScrollX", s.nearScrollX);
    j.Field("sceneTimer", s.sceneTimer);
    j.Field("sceneFlag", s.sceneFlag);
    j.Field("score", s.score);
    j.Field("lives", s.lives);
    j.Field("shipType", s.shipType);
    j.Field("buttonLatch", s.buttonLatch);
    j.Field("transformLatch", s.transformLatch);
    j.Field("soundRequest", s.soundRequest);
    j.Field("musicRequest", s.musicRequest);
    j.Field("scriptDivider", s.scriptDivider);
    j.Field("scriptWait", s.scriptWait);
    j.Field("scriptPos", s.scriptPos);
    j.Field("scriptCode", s.scriptCode);
    j.Field("lockFlash", s.lockFlash);
    j.Field("idleTimer", s.idleTimer);
    j.Field("moveSpeed", s.moveSpeed);
    j.Field("beamTime", s.beamTime);
    j.Field("replayEnd", s.replayEnd);
    j.Field("idleAlternate", s.idleAlternate);
    j.Field("shotIdleTime", s.shotIdleTime);
    j.Field("sightHalfW", s.sightHalfW);
    j.Field("sightHalfH", s.sightHalfH);
    j.Field("sightPulse", s.sightPulse);
    j.Close('}');
}

void WritePlayer(Json& j)
{
    const Player& p = player;
    j.Key("player");
    j.Open('{');
    j.Field("x", p.x);
    j.Field("y", p.y);
    j.Field("frame", p.frame);
    j.Field("animTick", p.animTick);
    j.Field("spriteBase", p.spriteBase);
    j.Field("form", p.form);
    j.Field("flight", p.flight);
    j.Field("spinMode", p.spinMode);
    j.FloatField("spinAngle", p.spinAngle);
    j.FloatField("spinComplement", p.spinComplement);
    j.FloatField("deathScale", p.deathScale);
    j.PairField("optionX", p.optionX);
    j.PairField("optionY", p.optionY);
    j.Field("optionAnim", p.optionAnim);
    j.Field("optionCount", p.optionCount);
    j.Field("orbitAngle", p.orbitAngle);
    j.Field("flightSpeed", p.flightSpeed);
    j.Field("flightTimer", p.flightTimer);
    j.Field("invincibleTime", p.invincibleTime);
    j.Close('}');
}

bool InUse(const PlayerShot& s)
{
    return s.active != 0;
}
bool InUse(const Effect& e)
{
    return e.active != 0;
}
bool InUse(const Caption& c)
{
    return c.life != 0;
}
bool InUse(const Enemy& e)
{
    return e.state != 0;
}
bool InUse(const EnemyBullet& b)
{
    return b.active != 0;
}
bool InUse(const LaserImpact& i)
{
    return i.active != 0;
}
// An ended laser keeps its slot until its trail has faded.
bool InUse(const HomingLaser& h)
{
    return h.active != 0 || h.pointCount != 0;
}

template <typename T, int N> int CountInUse(const T (&table)[N])
{
    int n = 0;
    for (const T& slot : table) {
        n += InUse(slot) ? 1 : 0;
    }
    return n;
}

// The words of one slot, in record order. All-int records are read word by
// word; the float words are named.
void SlotWords(Json& j, const PlayerShot& s)
{
    j.Int(s.active);
    j.Int(s.x);
    j.Int(s.y);
    j.Int(s.kind);
    j.Int(s.halfW);
    j.Int(s.halfH);
    j.Int(s.damage);
    j.Int(s.heading);
    j.Int(s.offsetHeading);
    j.Float(s.spin);
}

void SlotWords(Json& j, const Enemy& e)
{
    const int32_t* w = &e.state;
    for (int i = 0; i < 18; i++) {
        j.Int(w[i]);
    }
    j.Float(e.explodeTime);
    j.Int(e.lockPending);
    j.Int(e.lockAge);
}

// The laser's own words; its trail points are left out to keep lines short.
void SlotWords(Json& j, const HomingLaser& h)
{
    j.Int(h.headX);
    j.Int(h.headY);
    j.Int(h.targetX);
    j.Int(h.targetY);
    j.Int(h.targetSlot);
    j.Int(h.stepX);
    j.Int(h.stepY);
    j.Double(h.heading);
    j.Int(h.age);
    j.Int(h.pointCount);
    j.Int(h.active);
}

template <typename T> void SlotWords(Json& j, const T& slot)
{
    static_assert(sizeof(T) % 4 == 0);
    const int32_t* w = reinterpret_cast<const int32_t*>(&slot);
    for (size_t i = 0; i < sizeof(T) / 4; i++) {
        j.Int(w[i]);
    }
}

template <typename T, int N> void WriteTable(Json& j, const char* name, const T (&table)[N])
{
    j.Key(name);
    j.Open('[');
    for (int i = 0; i < N; i++) {
        if (InUse(table[i])) {
            j.Open('[');
            j.Int(i);
            SlotWords(j, table[i]);
            j.Close(']');
        }
    }
    j.Close(']');
}

} // namespace

std::string TraceLine(int frame, const std::vector<std::string>& audio, bool tables)
{
    Json j;
    j.Open('{');
    j.Field("frame", frame);
    WriteState(j);
    WritePlayer(j);
    j.Field("padBits", padBits);
    j.Field("inputMode", inputMode);
    j.Field("replayLength", replayLength);
    j.Field("replayCursor", replayCursor);
    j.Key("audio");
    j.Open('[');
    for (const std::string& a : audio) {
        j.String(a);
    }
    j.Close(']');
    j.Key("live");
    j.Open('{');
    j.Field("enemies", CountInUse(enemies));
    j.Field("enemyBullets", CountInUse(enemyBullets));
    j.Field("playerShots", CountInUse(playerShots));
    j.Field("effects", CountInUse(effects));
    j.Field("captions", CountInUse(captions));
    j.Field("homingLasers", CountInUse(homingLasers));
    j.Field("laserImpacts", CountInUse(laserImpacts));
    j.Close('}');
    if (tables) {
        WriteTable(j, "enemies", enemies);
        WriteTable(j, "enemyBullets", enemyBullets);
        WriteTable(j, "playerShots", playerShots);
        WriteTable(j, "effects", effects);
        WriteTable(j, "captions", captions);
        WriteTable(j, "homingLasers", homingLasers);
        WriteTable(j, "laserImpacts", laserImpacts);
        j.Key("scoreTable");
        j.Open('[');
        for (int i = 0; i < SavedScoreRecords; i++) {
            j.Int(scoreTable[i].score);
        }
        j.Close(']');
    }
    j.Close('}');
    return j.out;
}
