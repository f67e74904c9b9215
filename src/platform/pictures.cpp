// The picture store: BMP files converted once to RGB565, drawn by handle.
#include "platform/drawing.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>

#include <vector>

// Each handle is an index into this vector; pictureNames is pushed and cleared alongside it, so
// both always have the same length.
static std::vector<Picture> pictures;
static std::vector<std::string> pictureNames; // beside pictures, for the draw log

namespace {

// "bmp\\100_013.bmp" gives "100_013".
std::string FileStem(const std::string& fileName)
{
    // The folder is cut off before the extension is looked for, so a dot in a folder name never
    // shortens the stem; a name with no dot is returned whole.
    const size_t slash = fileName.find_last_of("\\/");
    std::string stem = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

} // namespace

const Picture* FindPicture(int graph)
{
    // Negative handles, -1 from a failed load, and numbers past the last load all give null, which
    // every Draw function turns into -1.
    if (graph < 0 || size_t(graph) >= pictures.size()) {
        return nullptr;
    }
    return &pictures[size_t(graph)];
}

const std::string& PictureName(int graph)
{
    static const std::string none = "-";
    // The bounds check runs against pictures only, and relies on pictureNames having the same
    // length.
    return FindPicture(graph) ? pictureNames[size_t(graph)] : none;
}

void FreePictures()
{
    // shrink_to_fit gives the memory back too, not just the elements; handles given out earlier no
    // longer find anything until pictures are loaded again.
    pictures.clear();
    pictures.shrink_to_fit();
    pictureNames.clear();
    pictureNames.shrink_to_fit();
}

int LoadGraphFile(const char* fileName)
{
    std::string path = HostPath(fileName);
    // Checked before SDL is asked, so the log says why the file cannot be read (for example "not
    // found") rather than SDL's error text.
    std::string problem = FileProblem(path);
    if (!problem.empty()) {
        AppLog("LoadGraphFile: " + path + ": " + problem);
        return -1;
    }
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) {
        AppLog("LoadGraphFile: " + path + " is not a BMP picture it can read: " + SDL_GetError());
        return -1;
    }
    // Through 8-bit channels first (exact for palettized and 24-bit files),
    // then every channel truncated to 5/6/5 bits.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The original surface is freed whether or not the conversion worked; only rgb is left to
    // free.
    SDL_FreeSurface(loaded);
    if (!rgb) {
        AppLog("LoadGraphFile: cannot convert " + path + ": " + SDL_GetError());
        return -1;
    }
    // Rows are reached through the pitch, because a surface row may be longer than w * 4 bytes.
    std::vector<uint16_t> pixels(size_t(rgb->w) * size_t(rgb->h));
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) {
            uint32_t p = row[x];
            // For p = 0x00FF8040 (r 0xFF, g 0x80, b 0x40) the channels become 31, 32 and 8, giving
            // 0xFC08.
            pixels[size_t(y) * size_t(rgb->w) + size_t(x)] =
                uint16_t(((p >> 19) & 31) << 11 | ((p >> 10) & 63) << 5 | ((p >> 3) & 31));
        }
    }
    SDL_UnlockSurface(rgb);
    Picture picture;
    BuildPicture(picture, rgb->w, rgb->h, pixels.data());
    SDL_FreeSurface(rgb);
    pictures.push_back(std::move(picture));
    pictureNames.push_back(FileStem(fileName));
    // The new handle is the picture's index, so the first load returns 0.
    return int(pictures.size() - 1);
}

int DrawGraph(int x, int y, int graph, int transFlag)
{
    // The call is recorded before the handle is checked, so calls with an unknown handle still
    // appear in the draw log.
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawGraph, .x = x, .y = y, .transFlag = transFlag}, graph);
    }
    const Picture* picture = FindPicture(graph);
    if (!picture) {
        return -1;
    }
    // The handle is checked and the result returned even while drawing is skipped, so the game
    // sees the same answers.
    if (!drawingSkipped) {
        BlitPicture(*picture, x, y, transFlag != 0, false);
    }
    return 0;
}

int DrawMirrorGraph(int x, int y, int graph, int transFlag)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawMirrorGraph, .x = x, .y = y, .transFlag = transFlag}, graph);
    }
    const Picture* picture = FindPicture(graph);
    if (!picture) {
        return -1;
    }
    if (!drawingSkipped) {
        BlitPicture(*picture, x, y, transFlag != 0, true);
    }
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int transFlag)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawExtendGraph,
                     .x = x1,
                     .y = y1,
                     .x2 = x2,
                     .y2 = y2,
                     .transFlag = transFlag},
                    graph);
    }
    const Picture* picture = FindPicture(graph);
    if (!picture) {
        return -1;
    }
    if (!drawingSkipped) {
        BlitExtended(*picture, x1, y1, x2, y2, transFlag != 0);
    }
    return 0;
}

int DrawRotaGraph(int x, int y, double exRate, double angle, int graph, int transFlag, int turnFlag)
{
    if (drawCaptureOn) [[unlikely]] {
        CaptureDraw({.op = DrawOp::DrawRotaGraph,
                     .x = x,
                     .y = y,
                     .scale = exRate,
                     .angle = angle,
                     .transFlag = transFlag,
                     .turnFlag = turnFlag},
                    graph);
    }
    const Picture* picture = FindPicture(graph);
    if (!picture) {
        return -1;
    }
    if (!drawingSkipped) {
        BlitTurned(*picture, x, y, exRate, angle, transFlag != 0, turnFlag != 0);
    }
    return 0;
}
