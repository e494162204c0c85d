/*
 * Follows a ray down to the lens sheet and returns one colour. trace cuts the ray with the apex
 * plane, walks the few lenticules it can cross before the valley depth, bends it at the surface it
 * meets and lets printColor read the pixel where it lands. Rays that miss the sheet end in the
 * border or the background. Tracing changes no member, so threads can share one tracer.
 */
#include "PathTracer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
// std::lround (halves away from zero) without the call into the maths library: the truncation and the fraction
// left by it are both exact in double precision. A grazing ray's far value is held at a bound instead of overflowing.
inline long roundHalfAway(double x)
{
    constexpr double BOUND = 1e15;
    // Written as a negated comparison so that NaN is caught here too.
    if (!(std::abs(x) < BOUND))
        return x > 0.0 ? long(BOUND) : -long(BOUND);
    const long whole = long(x);
    const double fraction = x - double(whole);
    // For 2.5 the whole part is 2 and the fraction 0.5, giving 3; -2.5 gives -3 through the next
    // test.
    if (fraction >= 0.5)
        return whole + 1;
    if (fraction <= -0.5)
        return whole - 1;
    return whole;
}
} // namespace

// Keeps a reference to the scene and a raw pointer to its pixels, so the scene must outlive the
// tracer and its image must stay unchanged.
PathTracer::PathTracer(const RenderScene& scene)
    : m_scene(scene), m_top(scene.lens.getThickness()), m_valley(scene.lens.getThickness() - scene.lens.getSag()),
      m_pitch(scene.lens.getPitch()), m_radius(scene.lens.getRadius()),
      m_centreZ(scene.lens.getThickness() - scene.lens.getRadius()), m_n(scene.lens.getRefractiveIndex()),
      m_halfWidth(0.5 * scene.sheetWidth), m_halfHeight(0.5 * scene.sheetHeight), m_border(scene.borderSize)
{
    // Without an image the column and row counts stay 0, so printColor returns white before it
    // touches the null pointer.
    if (!scene.image.isNull()) {
        m_pixels = scene.image.constBits();
        m_stride = scene.image.bytesPerLine();
        m_columns = scene.image.width();
        m_rows = scene.image.height();
    }
}

glm::vec3 PathTracer::printColor(double x, double y) const
{
    // floor, not a cast: half a pixel left of the image must become -1 and count as outside, where
    // truncation would give column 0.
    const double column = std::floor((x - m_scene.imageLeft) * m_scene.imagePixelsPerInchX);
    const double row = std::floor((m_scene.imageTop - y) * m_scene.imagePixelsPerInchY);
    if (!(column >= 0.0 && column < m_columns && row >= 0.0 && row < m_rows))
        return glm::vec3(1.0f); // blank paper around the image
    const QRgb pixel = reinterpret_cast<const QRgb*>(m_pixels + qsizetype(row) * m_stride)[int(column)];
    constexpr float scale = 1.0f / 255.0f;
    return {qRed(pixel) * scale, qGreen(pixel) * scale, qBlue(pixel) * scale};
}

glm::vec3 PathTracer::trace(const glm::dvec3& origin, const glm::dvec3& direction) const
{
    const glm::vec3& background = m_scene.backgroundColor;
    if (!m_scene.hasPrint || !(direction.z < 0.0) || !(origin.z > m_top))
        return background;
    const glm::dvec3 d = glm::normalize(direction);

    // Start at the apex plane: small coordinates keep the cylinder's quadratic well conditioned.
    const glm::dvec3 top = origin + ((m_top - origin.z) / d.z) * d;
    // The margin of one pitch admits slanted rays that cross the apex plane outside the sheet but
    // meet a lenticule inside it.
    const bool nearSheet = std::abs(top.x) <= m_halfWidth + m_pitch && std::abs(top.y) <= m_halfHeight + m_pitch;

    if (nearSheet) {
        const double toValley = (m_valley - m_top) / d.z;
        const double valleyX = top.x + toValley * d.x;
        // Lenticules are centred on multiples of the pitch. With pitch 0.02, a ray at 0.031 on top
        // and 0.012 at the valley gives 1.55 and 0.6, so lenticules 2 and 1 are tried, in the
        // order the ray crosses them.
        const long first = roundHalfAway(top.x / m_pitch);
        const long last = roundHalfAway(valleyX / m_pitch);
        const long step = last >= first ? 1 : -1;
        const long count = std::min(std::abs(last - first), 3L) + 1;

        // Used when no arc is hit: the ray meets a flat face at valley depth.
        glm::dvec3 hit = top + toValley * d;
        glm::dvec3 normal(0.0, 0.0, 1.0);
        const double a = d.x * d.x + d.z * d.z;
        for (long i = 0; i < count; ++i) {
            const double cx = double(first + i * step) * m_pitch;
            const double ox = top.x - cx;
            const double oz = top.z - m_centreZ;
            const double b = ox * d.x + oz * d.z;
            const double c = ox * ox + oz * oz - m_radius * m_radius;
            const double disc = b * b - a * c;
            if (disc < 0.0)
                continue;
            // The smaller root is where the ray enters the cylinder; rounding near the apex could
            // push it slightly below 0.
            const double t = std::max(0.0, (-b - std::sqrt(disc)) / a);
            const glm::dvec3 p = top + t * d;
            // A cylinder reaches on beneath its neighbours, so a hit counts just within its own
            // cell. The tolerance keeps a ray on the seam from being refused by both sides.
            if (std::abs(p.x - cx) <= 0.5 * m_pitch + 1e-12) {
                hit = p;
                normal = glm::dvec3((p.x - cx) / m_radius, 0.0, (p.z - m_centreZ) / m_radius);
                break;
            }
        }

        if (std::abs(hit.x) <= m_halfWidth && std::abs(hit.y) <= m_halfHeight) {
            // Snell's law and the exact Fresnel terms for unpolarised light entering the sheet.
            const double cosI = std::clamp(-glm::dot(d, normal), 0.0, 1.0);
            const double eta = 1.0 / m_n;
            const double cosT = std::sqrt(std::max(0.0, 1.0 - eta * eta * (1.0 - cosI * cosI)));
            const glm::dvec3 refracted = eta * d + (eta * cosI - cosT) * normal;
            // Head-on with index 1.5 both cosines are 1, so rs = -0.2, rp = 0.2 and the
            // reflectance is 0.04.
            const double rs = (cosI - m_n * cosT) / (cosI + m_n * cosT);
            const double rp = (m_n * cosI - cosT) / (m_n * cosI + cosT);
            const float reflectance = std::isfinite(rs + rp) ? float(0.5 * (rs * rs + rp * rp)) : 1.0f;

            glm::vec3 transmitted = background;
            if (refracted.z < 0.0) {
                // The print lies at z = 0, so this is the distance from the surface down to it.
                const double t = -hit.z / refracted.z;
                transmitted = printColor(hit.x + t * refracted.x, hit.y + t * refracted.y);
            }
            return reflectance * background + (1.0f - reflectance) * transmitted;
        }
    }

    // Also reached by rays near the sheet whose hit fell outside it. The border is tested at apex
    // height.
    if (m_border > 0.0 && std::abs(top.x) <= m_halfWidth + m_border && std::abs(top.y) <= m_halfHeight + m_border)
        return m_scene.borderColor;
    return background;
}
