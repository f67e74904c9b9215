// shmup-assets: writes the stand-in asset pack (bmp/, snd/, mid/, mp3/) into a
// working folder, and on request a contact sheet of every picture.
#include "assets/audio_assets.h"
#include "assets/file_bytes.h"
#include "assets/image_files.h"
#include "assets/pictures.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

static int Usage()
{
    std::fprintf(stderr, "usage: shmup-assets [--out DIR] [--contact-sheet FILE.bmp|FILE.png]\n");
    return 2;
}

int main(int argc, char** argv)
{
    std::string outDir, sheetFile;
    // Each option needs a value after it. An unknown argument, or an option with nothing after it,
    // ends the run with the usage message.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outDir = argv[++i];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
            sheetFile = argv[++i];
        else
            return Usage();
    }
    if (outDir.empty() && sheetFile.empty())
        return Usage();

    if (!outDir.empty()) {
        // The music takes longest: it is made while the pictures are painted.
        bool audioWritten = false;
        // The thread sets audioWritten, and it is read only after join, which orders the write
        // before the read.
        std::thread audio([&] { audioWritten = WriteAudioAssets(outDir); });
        const bool picturesWritten = WritePictures(outDir);
        audio.join();
        // Pictures are checked first, so when both fail only the pictures are reported.
        if (!picturesWritten) {
            std::fprintf(stderr, "shmup-assets: cannot write the pictures into %s/bmp\n",
                         outDir.c_str());
            return 1;
        }
        if (!audioWritten) {
            std::fprintf(stderr, "shmup-assets: cannot write the sounds and music into %s\n",
                         outDir.c_str());
            return 1;
        }
    }
    if (!sheetFile.empty()) {
        Canvas sheet = MakeContactSheet();
        // Only a name longer than the suffix that ends in lower-case .png gives PNG; anything
        // else, including .PNG, gets BMP.
        bool png = sheetFile.size() > 4 && sheetFile.compare(sheetFile.size() - 4, 4, ".png") == 0;
        if (!WriteFileBytes(sheetFile, png ? EncodePng(sheet) : EncodeBmp(sheet))) {
            std::fprintf(stderr, "shmup-assets: cannot write %s\n", sheetFile.c_str());
            return 1;
        }
    }
    // Exit codes: 0 on success, 1 on a write failure, 2 from Usage.
    return 0;
}
