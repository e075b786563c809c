#pragma once
// Window places and sizes are given in twips (1/1440 inch); at the usual 96
// dots per inch 15 twips make one pixel.
#include <QtMath>

constexpr int Twips(int twips) { return (twips + 7) / 15; }
