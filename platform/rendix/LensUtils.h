#pragma once

// Viewing geometry of the lens sheet as the interlacer lays the pictures out.
class LensUtils
{
public:
    // Widest sweep, in radians and centred on the sheet's normal, over which the print shows the picture sequence
    // without a jump to a repeated view; 0 when fewer than two pictures are left to sweep over.
    static double nonFlippingAngle(double angleOfView, unsigned int pictureCount, unsigned int sidePictures);
};
