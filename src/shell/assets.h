// Handles of every picture and sound, loaded once at start-up and kept for the
// whole run. A handle of -1 (a file that failed to load) draws or plays nothing.
#pragma once

// Picture sets: entry k holds the picture of file number k + 1.
extern int digitFont[10];  // F_0 .. F_9
extern int rankDigits[20]; // R0 .. R9, then HR0 .. HR9
extern int rankLabels[10]; // R1st .. R5th, then HR1st .. HR5th
extern int sprites100[114];
extern int sprites50[3];
extern int sprites45[38];
extern int sprites32[19];
extern int sprites24[4];
extern int sprites180[54];
extern int sprites150[62];
extern int sprites130[30];
extern int sprites80[53];
extern int sprites70[13];
extern int sprites65[21];
extern int sprites60[36];
extern int sprites55[5];
extern int explosionFrames[64]; // BOM
extern int burstFrames[15];     // B30
extern int farLayers[3];        // stage1_0 .. stage3_0
extern int nearLayers[3];       // stage1_1 .. stage3_1

// Single pictures, named by their file stems.
extern int sco_0, sco_1;
extern int tit_0, tit_1;
extern int stfo_0, stfo_1, stfo_2, stfo_3;
extern int shi;
extern int s1_logo, s2_logo, s3_logo;
extern int warn, warn2;
extern int mscplt;
extern int gover;
extern int ran;
extern int stageclear, complete;
extern int IT_opt, IT_shi, IT_3000, G_pow;
extern int sele_logo, WEX_LOGO, NUP_LOGO;
extern int clearbonus;
extern int shi001; // the barrier over the ship
extern int Laser;  // one homing-laser trail point

// Sounds.
extern int soundEffects[21]; // se01 .. se21, entry n - 1 for request n
extern int alarmSound;       // ala
extern int musicTracks[8];   // QX00 .. QX05, QX07, QX08 (MP3 mode only)
