// The pictures of the nonlinear procedures' models of two variables, which
// G shows on Frank-Wolfe's graph, after a SUMT iteration and on the modified
// simplex method's system and result screens (nlp_geometry.cpp).
#pragma once
#include "toolkit/geometry.h"

// Each: whether the model and its work make a picture, and the picture
// until ENTER or ESC, after which the screen is as it was.
// The pictures themselves are empty when there is none.
bool FrankWolfeGeometryShown();
GeometryPicture FrankWolfeGeometryPicture();
void ShowFrankWolfeGeometry();
bool SumtGeometryShown();
GeometryPicture SumtGeometryPicture();
void ShowSumtGeometry();
bool QpGeometryShown();
// atTheEnd: the result screen, where X* is marked when phase 1 found it.
GeometryPicture QpGeometryPicture(bool atTheEnd);
void ShowQpGeometry(bool atTheEnd);
