/*
 * Lets the user move two crosses in depth over a stereo print and read their depth, parallax and
 * distance. Mouse and wheel handlers turn pointer movement into an offset from the location held
 * at the press; updateCrossLocation limits the sum and writes it to the current cross, and paint
 * projects both crosses from the viewpoints of the left and right pictures. Page and viewing
 * measures are read from the project at each use, so no derived value has to be kept in step.
 * Changed measures put the crosses back, while layout and picture list changes just revalidate.
 */
#include "DepthToolPlugin.h"

#include "Angles.h"
#include "data/FileData.h"
#include "data/FilesData.h"
#include "data/ImageData.h"
#include "data/LayoutUtils.h"
#include "data/PrintData.h"
#include "data/ProjectData.h"
#include "data/SimulationData.h"
#include "gui/ImageWidget.h"
#include "interlacer/StereoUtils.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
// Widget pixels around a cross's apparent position. The ring in paint is drawn with the same
// radius as plain numbers, so both must change together.
constexpr double kPickRadius = 64.0;
// A cross may come this close to the viewer (as a share of the viewing distance): the projection
// divides by the distance between them.
constexpr double kNearestDepthShare = 0.9;
// Pixels. The press test covers offsets 0 to 20 from the viewport's left edge, the same columns
// that paint fills.
constexpr int kScaleWidth = 21;

// Screen coordinates are made only from finite values of a sane size.
int toPixel(double value)
{
    // std::clamp passes NaN through, and converting that to int is undefined. Infinities need no
    // test of their own, as the clamp bounds them.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
}

QFont boldFont()
{
    QFont font;
    font.setWeight(75);
    return font;
}

// The outline pen is 4 wide and the foreground pen 2, so an outline drawn first shows one pixel on
// each side of the foreground.
QPen toolPen(QColor const& color, DepthToolPlugin::Layer layer, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), layer == DepthToolPlugin::OUTLINE ? 4 : 2, style, Qt::SquareCap, Qt::BevelJoin);
}

// The project's measures as plain numbers: the angle in radians, the lengths in the unit of the
// cross locations, so they can be compared and combined directly.
struct Scene
{
    double distance = 0.0;
    double angle = 0.0;
    double stereoBase = 0.0;
    double depthOfField = 0.0;
    double totalWidth = 0.0;
    double totalHeight = 0.0;
};

Scene readScene(ProjectData const& project)
{
    PrintData const& print = *project.print();
    SimulationData const& simulation = *project.simulation();
    Scene scene;
    scene.distance = simulation.interlacingDistance().toDouble();
    scene.angle = simulation.angleOfView().toDouble() * RADIANS_PER_DEGREE;
    scene.stereoBase = StereoUtils::simplifiedStereoBase(scene.angle, scene.distance);
    scene.depthOfField = StereoUtils::lenticularDepthOfField(print.opticalPitch().toDouble(),
                                                             print.horizontalResolution().toDouble(), scene.angle);
    PageLayout const page = LayoutUtils::convert(print);
    scene.totalWidth = page.getTotalWidth();
    scene.totalHeight = page.getTotalHeight();
    return scene;
}
} // namespace

// The vector gets its two entries here and keeps that size, which placeCrosses and paint rely on
// when they index 0 and 1. The validator is a plain member and so gets no Qt parent, which would
// try to delete it.
DepthToolPlugin::DepthToolPlugin(QObject* parent)
    : ImageWidgetPlugin(parent), validator(nullptr), crosses(2), timer(new QTimer(this))
{
    timer->setSingleShot(true);
    // Runs one second after the last wheel step and brings back the cursor that wheelEvent hid.
    connect(timer, &QTimer::timeout, this, [this] {
        mode = HOVER;
        if (imageWidget)
            imageWidget->setCursor(Qt::ArrowCursor);
        repaint();
    });
    createActions();
}

void DepthToolPlugin::createActions()
{
    depthToolAction = new QAction(QIcon::fromTheme("depth-tool"), QString(), this);
    depthToolAction->setToolTip(tr("Depth Tool"));
    depthToolAction->setCheckable(true);
    resetAction = new QAction(QIcon::fromTheme("depth-tool-reset"), QString(), this);
    resetAction->setToolTip(tr("Reset"));
    resetAction->setVisible(false);
    rulerAction = new QAction(QIcon::fromTheme("measure-tool"), QString(), this);
    rulerAction->setToolTip(tr("3D Ruler"));
    rulerAction->setCheckable(true);
    rulerAction->setVisible(false);
    pluginActions << depthToolAction << resetAction << rulerAction;

    // The plugin's own enabled state is what gets flipped, not the checked flag passed in. The
    // reset and ruler buttons are shown just while the tool is on.
    connect(depthToolAction, &QAction::triggered, this, [this](bool) {
        bool const enable = !isEnabled();
        setEnabled(enable);
        resetAction->setVisible(enable);
        rulerAction->setVisible(enable);
    });
    connect(resetAction, &QAction::triggered, this, [this](bool) { reset(); });
    connect(rulerAction, &QAction::triggered, this, [this](bool) {
        rulerEnabled = rulerAction->isChecked();
        repaint();
    });
}

void DepthToolPlugin::setModel(std::shared_ptr<ProjectData> const& project)
{
    // Without this a former project that lives on elsewhere would keep resetting the crosses of
    // the new one.
    for (QMetaObject::Connection const& connection : connections)
        disconnect(connection);
    connections.clear();
    model = project;
    if (model) {
        PrintData* print = model->print().get();
        SimulationData* simulation = model->simulation().get();
        connections << connect(print, &PrintData::dataChanged, this, &DepthToolPlugin::reset)
                    << connect(simulation, &SimulationData::interlacingDistanceChanged, this, &DepthToolPlugin::reset)
                    << connect(simulation, &SimulationData::angleOfViewChanged, this, &DepthToolPlugin::reset);
        // The margins and the picture list decide validity too; their changes leave the crosses in place.
        connections << connect(print, &PrintData::layoutChanged, this, &DepthToolPlugin::revalidate);
        FilesData* files = print->image()->files().get();
        // Of the changes to single pictures only the enabled state matters here. An empty role
        // list means, by Qt's convention, that anything may have changed, so it counts too.
        connections << connect(files, &FilesData::endInsert, this, &DepthToolPlugin::revalidate)
                    << connect(files, &FilesData::endRemove, this, &DepthToolPlugin::revalidate)
                    << connect(files, &FilesData::endReset, this, &DepthToolPlugin::revalidate)
                    << connect(files, &FilesData::dataChanged, this, [this](int, QVector<int> const& roles) {
                           if (roles.isEmpty() || roles.contains(FileData::EnabledRole))
                               revalidate();
                       });
    }
    // Must come before reset(), which validates through this model.
    validator.setModel(model);
    reset();
}

void DepthToolPlugin::revalidate()
{
    if (!model)
        return;
    // Read before validate() replaces the report: it takes the step from invalid to valid to place
    // the crosses anew, and a page that stays valid leaves them where the user put them.
    bool const wasValid = validator.isValid();
    validator.validate();
    // The crosses were placed on a page that could not be used (at its centre, or NaN): start afresh.
    if (!wasValid && validator.isValid())
        placeCrosses();
    // One paint for a burst of changes ("Disable all images" reports every picture).
    if (imageWidget)
        imageWidget->update();
}

// The row is not checked here, since viewpoint() clamps it to the list. Neither index setter
// repaints; updateView() does that once both are set.
void DepthToolPlugin::setLeftIndex(int row)
{
    leftIndex = row;
}

void DepthToolPlugin::setRightIndex(int row)
{
    rightIndex = row;
}

// Values below 1 fall back to 5, the initial maximum. The scale and the conversions divide by this
// number, so it must not become 0.
void DepthToolPlugin::setMaxParallax(int lenses)
{
    // The scale needs at least one lens each way.
    maxParallax = lenses >= 1 ? lenses : 5;
}

void DepthToolPlugin::setRulerEnabled(bool enabled)
{
    rulerEnabled = enabled;
    repaint();
}

void DepthToolPlugin::updateView()
{
    if (imageWidget)
        imageWidget->update();
}

bool DepthToolPlugin::isValid() const
{
    return validator.isValid();
}

ErrorReport DepthToolPlugin::getErrors() const
{
    return ErrorReport(validator.getErrors().errors, tr("Depth Tool requirements"));
}

// data() detaches the vector when a copy of it is still held, so take the pointer afresh for each
// use instead of keeping it.
DepthToolPlugin::Location3D* DepthToolPlugin::currentCross()
{
    return crosses.data() + current;
}

// The crosses are placed whatever the validation says. If the page is unusable, revalidate()
// places them again once it becomes valid.
void DepthToolPlugin::reset()
{
    if (!model)
        return;
    validator.validate();
    placeCrosses();
    repaint();
}

void DepthToolPlugin::placeCrosses()
{
    // A page 8 inches wide in total puts the crosses at x = -2 and x = 2. At depth 0 both pictures
    // show a cross at the same point, so its two marks coincide.
    double const quarter = readScene(*model).totalWidth / 4;
    Location3D* entries = crosses.data();
    entries[0] = Location3D{-quarter, 0.0, 0.0};
    entries[1] = Location3D{quarter, 0.0, 0.0};
    current = 0;
}

// One depth of field corresponds to one lens of parallax: with a depth of field of 0.5, a depth of
// 1.5 gives 3 lenses. A depth of field of 0 gives infinity or NaN, which updateCrossLocation and
// toPixel absorb.
double DepthToolPlugin::depthToParallax(double depth) const
{
    // Without a project there is no depth of field to measure by.
    if (!model)
        return 0.0;
    return depth / readScene(*model).depthOfField;
}

double DepthToolPlugin::parallaxToDepth(double parallax) const
{
    if (!model)
        return 0.0;
    return parallax * readScene(*model).depthOfField;
}

// The value is a position on the scale, from -1 at the top to 1 at the bottom with the print at 0.
// With a maximum of 5, a parallax of 2.5 gives 0.5.
double DepthToolPlugin::parallaxToValue(double parallax) const
{
    return parallax / maxParallax;
}

double DepthToolPlugin::valueToParallax(double value) const
{
    return value * maxParallax;
}

// Needs a model, which both callers check first. For a distance of 20 the limit is 18, so the
// divisor in findCrossProjection cannot fall below 2.
double DepthToolPlugin::depthLimit() const
{
    return kNearestDepthShare * readScene(*model).distance;
}

// Gives 0, the middle of the base, when there is nothing to spread. With four enabled pictures and
// a stereo base of 6 the rows lie at -3, -1, 1 and 3. If row 1 is disabled, the others lie at -3,
// 0 and 3 and row 1 gets rank 0.5, which is -1.5, midway between its neighbours.
double DepthToolPlugin::viewpoint(int row) const
{
    if (!model)
        return 0.0;
    FilesData const& files = *model->print()->image()->files();
    int const count = files.size();
    int const enabled = count - files.getTotalDisabledImages();
    // A single picture has no spread, and the division by enabled - 1 below would be by zero.
    // Passing this test also means the list is not empty, as the clamp of the row needs.
    if (enabled < 2)
        return 0.0;
    row = std::clamp(row, 0, count - 1);
    // The enabled pictures are spread evenly over the stereo base; a disabled one sits between its neighbours.
    int before = 0;
    for (int i = 0; i < row; ++i)
        if (files.item(i)->isEnabled())
            ++before;
    double rank = files.item(row)->isEnabled() ? before : before - 0.5;
    // A disabled picture before the first enabled one would get rank -0.5 and lie off the base; it
    // takes the place of that first one instead. The same holds at the other end.
    rank = std::clamp(rank, 0.0, double(enabled - 1));
    return readScene(*model).stereoBase * (rank / (enabled - 1) - 0.5);
}

// With distance 10, a cross at x = 0 and z = 5 is seen from viewpoint 1 at 0 - (1 - 0) * 5 / 5 =
// -1, and from viewpoint -1 at 1. The y value passes through unchanged, so both marks of a cross
// are at the same height.
DepthToolPlugin::Location2D DepthToolPlugin::findCrossProjection(Location3D const& location, int row) const
{
    if (!model)
        return Location2D{location.x, location.y};
    double const d = readScene(*model).distance;
    double const z = std::min(location.z, depthLimit());
    double const c = viewpoint(row);
    double const denominator = d - z;
    // Written as a negation so that NaN also ends here, with the location returned unprojected.
    if (!(denominator > 0))
        return Location2D{location.x, location.y};
    return Location2D{location.x - (c - location.x) * z / denominator, location.y};
}

QSize DepthToolPlugin::pixmapSize() const
{
    if (!imageWidget)
        return QSize();
    QPixmap const pixmap = imageWidget->pixmap(Qt::ReturnByValue);
    return pixmap.isNull() ? QSize() : pixmap.size();
}

bool DepthToolPlugin::hasPixmap() const
{
    QSize const size = pixmapSize();
    // A default QSize is -1 by -1, so a missing widget or picture fails this test as well. It
    // guards the divisions by the picture size in mouseMoveEvent.
    return size.width() > 0 && size.height() > 0;
}

// The page centre falls on the middle of the picture, which is taken to be centred in the widget.
// For a page 8 wide shown 800 pixels wide in a widget of 1000, x = 2 gives 800 * 0.75 = 600, plus
// a border of 100, so 700.
QPoint DepthToolPlugin::locationToPoint(Location2D const& location) const
{
    if (!model || !imageWidget)
        return QPoint();
    Scene const scene = readScene(*model);
    QSize const size = pixmapSize();
    int const pw = size.width();
    int const ph = size.height();
    int const x = toPixel(std::trunc(pw * (location.x / scene.totalWidth + 0.5)));
    int const y = toPixel(std::trunc(ph * (location.y / scene.totalHeight + 0.5)));
    return QPoint(x + (imageWidget->width() - pw) / 2, y + (imageWidget->height() - ph) / 2);
}

// Midway between the two drawn marks, where the cross seems to be when both are seen together.
// Picking and the hover ring use this point, not either mark.
QPoint DepthToolPlugin::apparentPosition(Location3D const& cross) const
{
    Location2D const left = findCrossProjection(cross, leftIndex);
    Location2D const right = findCrossProjection(cross, rightIndex);
    return locationToPoint(Location2D{(left.x + right.x) / 2, (left.y + right.y) / 2});
}

DepthToolPlugin::Location3D* DepthToolPlugin::findClosestCross()
{
    Location3D* entries = crosses.data();
    Location3D* closest = nullptr;
    double best = kPickRadius;
    for (int i = 0; i < crosses.size(); ++i) {
        // The comparison is strict: a cross exactly 64 pixels away is not taken, and of two
        // equally near crosses the first wins.
        double const d = distance(apparentPosition(entries[i]), mousePosition);
        if (d < best) {
            best = d;
            closest = entries + i;
        }
    }
    return closest;
}

double DepthToolPlugin::getDepthControllerValue(QMouseEvent* event) const
{
    if (!imageWidget)
        return 0.0;
    QRect const viewport = imageWidget->getViewport();
    // QRect::bottom() is the last row inside the rectangle, hence the 1.
    int const h = viewport.bottom() - viewport.top() + 1;
    if (h <= 0)
        return 0.0;
    // For a viewport 200 high starting at 0, y = 150 gives (300 - 200) / 200 = 0.5. The clamp
    // below is for a drag that leaves the viewport.
    double const value = double(2 * (event->pos().y() - viewport.top()) - h) / h;
    return std::clamp(value, -1.0, 1.0);
}

// Works from the press location plus the whole offset, not from the cross's present place, so
// repeated moves do not add up rounding errors. Callers set pressLocation and offset first.
void DepthToolPlugin::updateCrossLocation(Location3D* cross)
{
    if (!model || !cross)
        return;
    double parallax = depthToParallax(pressLocation.z + offset.z);
    // NaN, such as depth 0 over a depth of field of 0, is tested first because std::clamp would
    // let it through.
    parallax = std::isnan(parallax) ? maxParallax : std::clamp(parallax, double(-maxParallax), double(maxParallax));
    double const z = std::min(parallaxToDepth(parallax), depthLimit());
    // The limited depth goes back into the offset. Otherwise wheel steps past the end would pile
    // up and have to be undone before the cross moved again.
    offset.z = z - pressLocation.z;

    double const xs = pressLocation.x + offset.x;
    // Changing the depth also shifts x. With distance 10, a press depth of 0, xs = 2 and the
    // middle at 0, a new depth of 5 gives x = 2 - 2 * 5 / 10 = 1, which projects back to 2 on the
    // print.
    double const middle = (viewpoint(leftIndex) + viewpoint(rightIndex)) / 2;
    double const denominator = readScene(*model).distance - pressLocation.z;
    cross->z = z;
    // Along the line of sight from between the two viewpoints, so the cross stays where it is seen.
    cross->x = denominator > 0 ? xs - (xs - middle) * offset.z / denominator : xs;
    cross->y = pressLocation.y + offset.y;
}

double DepthToolPlugin::distance(Location3D const& a, Location3D const& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

double DepthToolPlugin::distance(QPoint const& a, QPoint const& b)
{
    double const dx = a.x() - b.x();
    double const dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

void DepthToolPlugin::mousePressEvent(QMouseEvent* event)
{
    // Without a picture there is no page to place the crosses on.
    if (!model || !hasPixmap())
        return;
    if (event->button() == Qt::LeftButton) {
        // A wheel timeout still pending would switch the mode to HOVER in the middle of the drag.
        timer->stop();
        pressPosition = event->pos();
        mousePosition = event->pos();
        QRect const viewport = imageWidget->getViewport();
        QRect const strip(QPoint(viewport.left(), viewport.top()),
                          QPoint(viewport.left() + kScaleWidth - 1, viewport.bottom()));
        if (!strip.contains(event->pos())) {
            Location3D* cross = findClosestCross();
            if (cross) {
                current = static_cast<int>(cross - crosses.data());
                mode = MOVE_CROSS;
                imageWidget->setCursor(Qt::BlankCursor);
                pressLocation = *cross;
            }
        } else {
            // A press on the scale acts on the current cross wherever it is, and its depth stays
            // as it is until the pointer moves.
            mode = MOVE_PARALLAX;
            imageWidget->setCursor(Qt::BlankCursor);
            pressLocation = *currentCross();
        }
        offset = Location3D();
    }
    repaint();
}

void DepthToolPlugin::mouseMoveEvent(QMouseEvent* event)
{
    if (!model || !hasPixmap())
        return;
    // A move event without real movement is dropped, so it cannot end the wheel mode in the last
    // branch below.
    if (event->pos() == mousePosition)
        return;
    mousePosition = event->pos();
    bool const leftHeld = event->buttons() & Qt::LeftButton;
    if (mode == MOVE_PARALLAX && leftHeld) {
        double const value = getDepthControllerValue(event);
        // The press parallax is subtracted because updateCrossLocation adds the press depth again;
        // the controller thus lands at the pointer. With a maximum of 5, value 0.4 and press
        // parallax 1, the offset is (0.4 - 0.2) * 5 = 1 lens, giving 2 in all, which is 0.4 of the
        // scale.
        double const pressParallax = depthToParallax(pressLocation.z);
        offset.z = parallaxToDepth((value - pressParallax / maxParallax) * maxParallax);
        updateCrossLocation(currentCross());
    } else if (mode == MOVE_CROSS && leftHeld) {
        Scene const scene = readScene(*model);
        QSize const size = pixmapSize();
        // Pixels become page inches: 80 pixels on a picture 800 wide of a page 8 wide are 0.8.
        // offset.z is left alone, so depth set by the wheel during this drag is kept.
        offset.x = scene.totalWidth * (event->pos().x() - pressPosition.x()) / size.width();
        offset.y = scene.totalHeight * (event->pos().y() - pressPosition.y()) / size.height();
        updateCrossLocation(currentCross());
    } else {
        // Any real movement without a drag ends the wheel mode at once, ahead of its timer.
        timer->stop();
        mode = HOVER;
        imageWidget->setCursor(Qt::ArrowCursor);
    }
    repaint();
}

void DepthToolPlugin::mouseReleaseEvent(QMouseEvent*)
{
    // Ends a drag even when the picture went away meanwhile.
    if (!model || !imageWidget)
        return;
    imageWidget->setCursor(Qt::ArrowCursor);
    // Tested before the mode is overwritten. A drag on the scale returns the hidden pointer to
    // where it was pressed.
    if (mode == MOVE_PARALLAX)
        QCursor::setPos(imageWidget->mapToGlobal(pressPosition));
    mode = HOVER;
    repaint();
}

void DepthToolPlugin::wheelEvent(QWheelEvent* event)
{
    if (!model || !hasPixmap())
        return;
    // Pixel deltas are preferred where the device supplies them. As just the sign of y is used
    // below, the different units do not matter.
    QPoint const delta = event->pixelDelta().isNull() ? event->angleDelta() : event->pixelDelta();
    // A horizontal scroll, or a touchpad's begin and end, says nothing about depth.
    if (delta.y() == 0)
        return;
    bool const dragging = mode == MOVE_CROSS || mode == MOVE_PARALLAX;
    if (!dragging) {
        mousePosition = event->position().toPoint();
        Location3D* cross = findClosestCross();
        if (!cross) {
            repaint();
            return;
        }
        // During a drag the wheel acts on the dragged cross and keeps the drag's press location.
        current = static_cast<int>(cross - crosses.data());
        mode = WHEEL;
        imageWidget->setCursor(Qt::BlankCursor);
        timer->start(1000);
        // Outside a drag each wheel step starts from the cross's present place with a zero offset,
        // and restarts the one second timer.
        pressLocation = *cross;
        offset = Location3D();
    }
    int const step = (event->modifiers() & Qt::ControlModifier) ? 5 : 1;
    int const sign = delta.y() > 0 ? -1 : 1;
    // A step is 0.1 lens, or 0.5 with Ctrl. Scrolling up lowers the depth, which moves the
    // controller up the scale. The step is added, not assigned, so that it joins the offset of a
    // running drag.
    offset.z += parallaxToDepth(sign * step * 0.1);
    updateCrossLocation(currentCross());
    repaint();
}

void DepthToolPlugin::drawText(QPainter& painter, QRect const& rect, QString const& text, QColor const& color,
                               Layer layer)
{
    painter.setPen(color);
    painter.setBrush(color);
    // The rectangle is the label's measured size in whole pixels, a fraction narrower than the text laid out: a
    // wrapping, clipped layout would break "0.000" after its point and cut the rest off. Line breaks stay.
    int const flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    // The outline is the text drawn four times, one pixel off in each direction; the foreground
    // text later covers the middle.
    if (layer == OUTLINE) {
        for (QPoint const& shift : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            painter.drawText(QRectF(rect.translated(shift)), flags, text);
    } else {
        painter.drawText(QRectF(rect), flags, text);
    }
}

void DepthToolPlugin::drawCross(QPainter& painter, int x, int y, QString const& text, QColor const& color,
                                bool selected, Layer layer)
{
    QFont const font = boldFont();
    painter.setFont(font);
    painter.setPen(toolPen(color, layer));
    painter.setBrush(color);
    painter.drawLine(x - 16, y, x + 16, y);
    painter.drawLine(x, y - 16, x, y + 16);
    painter.setBrush(Qt::NoBrush);
    // A QRect built from two points includes both, so -9 to 8 makes a circle 18 pixels wide
    // centred on the cross. The smaller filled dot below marks the current cross.
    painter.drawEllipse(QRect(QPoint(x - 9, y - 9), QPoint(x + 8, y + 8)));
    if (selected) {
        painter.setBrush(color);
        painter.drawEllipse(QRect(QPoint(x - 3, y - 3), QPoint(x + 2, y + 2)));
    }
    QSize const size = QFontMetrics(font).size(Qt::AlignLeft, text);
    // The label ends 20 pixels above the centre, clear of the arm, which reaches 16.
    drawText(painter, QRect(x - 10, y - 20 - size.height(), size.width(), size.height()), text, color, layer);
}

void DepthToolPlugin::drawLine(QPainter& painter, QPoint const& from, QPoint const& to, QString const& text,
                               QColor const& color, Qt::PenStyle style, Layer layer)
{
    QFont const font = boldFont();
    painter.setFont(font);
    painter.setPen(toolPen(color, layer, style));
    painter.setBrush(color);
    painter.drawLine(from, to);

    // The label sits beside the line: on the ellipse through its corners, along the line's normal.
    QSize const size = QFontMetrics(font).size(Qt::AlignLeft, text);
    // Half axes of width / √2 and height / √2 make the ellipse pass exactly through the label's
    // corners.
    double const a = size.width() / std::sqrt(2.0);
    double const b = size.height() / std::sqrt(2.0);
    double ux = -1.0;
    double uy = 0.0;
    // If both points coincide, the direction set above stays in force, which avoids dividing by
    // zero and puts the label below the point.
    double const length = distance(from, to);
    if (length > 0) {
        ux = (to.x() - from.x()) / length;
        uy = (to.y() - from.y()) / length;
    }
    // Places the label's centre so that its ellipse just touches the line, which keeps the text
    // off it at any slope. For a line running right and a label 20 high, the centre is about 14
    // pixels above and the lower edge about 4. An empty label gives s = 0 and stays at the
    // midpoint.
    double const s = std::sqrt((a * uy) * (a * uy) + (b * ux) * (b * ux));
    double const mx = (from.x() + to.x()) / 2.0;
    double const my = (from.y() + to.y()) / 2.0;
    double const cx = s > 0 ? mx + a * a * uy / s : mx;
    double const cy = s > 0 ? my - b * b * ux / s : my;
    QRect const rect(toPixel(std::round(cx - size.width() / 2.0)), toPixel(std::round(cy - size.height() / 2.0)),
                     size.width(), size.height());
    // Rebuilt without its alpha, so the label is opaque even beside a translucent line.
    drawText(painter, rect, text, QColor(color.red(), color.green(), color.blue()), layer);
}

void DepthToolPlugin::drawParallaxController(QPainter& painter, int x, int y, QString const& text, QColor const& color,
                                             Layer layer)
{
    QFont const font = boldFont();
    painter.setFont(font);
    painter.setPen(toolPen(color, layer));
    painter.setBrush(color);
    // The bar marks the value and the double arrow spans 15 pixels each way. Both fit inside the
    // scale's width, while the text begins at x + 31, beyond it.
    painter.drawLine(x + 2, y, x + 20, y);
    painter.drawLine(x + 11, y - 15, x + 6, y - 10);
    painter.drawLine(x + 11, y - 15, x + 16, y - 10);
    painter.drawLine(x + 11, y + 15, x + 6, y + 10);
    painter.drawLine(x + 11, y + 15, x + 16, y + 10);
    painter.drawLine(x + 11, y - 15, x + 11, y + 15);
    QSize const size = QFontMetrics(font).size(Qt::AlignLeft, text);
    drawText(painter, QRect(x + 31, y - size.height() / 2, size.width(), size.height()), text, color, layer);
}

void DepthToolPlugin::paint(QPaintEvent*)
{
    if (!model || !validator.isValid() || !imageWidget || !hasPixmap())
        return;

    // Looked up first: it may detach the vector, which the pointers below then keep to.
    Location3D const* closest = findClosestCross();
    QPainter painter(imageWidget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont const normal;
    QFontMetrics const normalMetrics(normal);
    painter.setFont(boldFont());

    QString const inch = QStringLiteral("\"");
    Location3D const* entries = crosses.constData();
    // The cross nearer to the viewer is drawn last, on top.
    int const first = entries[0].z < entries[1].z ? 0 : 1;
    int const second = 1 - first;
    QPoint leftPoints[2];
    QPoint rightPoints[2];
    for (int i = 0; i < 2; ++i) {
        leftPoints[i] = locationToPoint(findCrossProjection(entries[i], leftIndex));
        rightPoints[i] = locationToPoint(findCrossProjection(entries[i], rightIndex));
    }
    auto drawMarks = [&](int i) {
        QString const label = QString::number(entries[i].z, 'f', 3) + inch;
        bool const selected = i == current;
        // Each mark changes just the colour channels of its own eye's filter. Multiplying with red
        // clears green and blue under the right outline, and screening with cyan then fills those
        // two, while red stays: grey 128 becomes (128, 0, 0), then (128, 255, 255). The left mark
        // does the reverse.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        drawCross(painter, rightPoints[i].x(), rightPoints[i].y(), label, Qt::red, selected, OUTLINE);
        drawCross(painter, leftPoints[i].x(), leftPoints[i].y(), label, Qt::cyan, selected, OUTLINE);
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        drawCross(painter, rightPoints[i].x(), rightPoints[i].y(), label, Qt::cyan, selected, FOREGROUND);
        drawCross(painter, leftPoints[i].x(), leftPoints[i].y(), label, Qt::red, selected, FOREGROUND);
    };

    drawMarks(first);
    // Drawn between the two sets of marks, so the ruler covers the farther cross and is covered by
    // the nearer one.
    if (rulerEnabled) {
        QString const label = QString::number(distance(entries[first], entries[second]), 'f', 3) + inch;
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        drawLine(painter, rightPoints[first], rightPoints[second], label, QColor(255, 0, 0, 64), Qt::SolidLine,
                 OUTLINE);
        drawLine(painter, leftPoints[first], leftPoints[second], label, QColor(0, 255, 255, 64), Qt::SolidLine,
                 OUTLINE);
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        drawLine(painter, rightPoints[first], rightPoints[second], label, Qt::cyan, Qt::DotLine, FOREGROUND);
        drawLine(painter, leftPoints[first], leftPoints[second], label, Qt::red, Qt::DotLine, FOREGROUND);
    }
    drawMarks(second);

    // The hover ring shows which cross a press or the wheel would take.
    for (int i = 0; i < 2; ++i) {
        // Set even when no ring is drawn, because the scale below needs normal painting again
        // after the blending modes.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(Qt::NoBrush);
        // No ring while the pointer is over the scale, where a press takes the current cross, nor
        // during a drag or wheel step.
        if (mousePosition.x() >= kScaleWidth + 1 && closest == crosses.constData() + i && mode == HOVER) {
            QPoint const centre = apparentPosition(entries[i]);
            QRect const ring(QPoint(centre.x() - 64, centre.y() - 64), QPoint(centre.x() + 63, centre.y() + 63));
            painter.setPen(QPen(QBrush(QColor(0, 0, 0, 64)), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawEllipse(ring);
            painter.setPen(QPen(QBrush(Qt::white), 2.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawEllipse(ring);
        }
    }

    // The parallax scale along the viewport's left edge; its ends are the maximum parallax.
    QRect const viewport = imageWidget->getViewport();
    int const x1 = viewport.left();
    int const y1 = viewport.top();
    int const y2 = viewport.bottom();
    int const h = y2 + 1 - y1;
    painter.setPen(Qt::gray);
    painter.setFont(normal);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x1 + 20, y2)),
                     imageWidget->palette().brush(QPalette::Current, QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(x1 + 21, y1, x1 + 21, y2 + 1);
    // The two ends get no tick: a maximum of 5 gives -4 to 4. In a viewport 200 high starting at
    // 0, tick 0 is at y = 100 and tick 1 at 120. Antialiasing is off for the lines to keep them
    // sharp and on for the numbers.
    for (int i = 1 - maxParallax; i <= maxParallax - 1; ++i) {
        int const y = toPixel(std::round((double(i) / maxParallax + 1) * h / 2 + y1));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawLine(x1, y, x1 + 20, y);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QString const number = QString::number(i);
        painter.drawText(QPoint(x1 + (21 - normalMetrics.horizontalAdvance(number)) / 2, y - 2), number);
    }

    double const parallax = depthToParallax(entries[current].z);
    // The same mapping as for the ticks, so the controller lines up with them; fractions of a lens
    // fall in between.
    int const y = toPixel(std::round((parallax / maxParallax + 1) * h / 2 + y1));
    QString const label = QStringLiteral("Parallax\n") + QString::number(parallax, 'f', 3) + QStringLiteral(" lenses");
    drawParallaxController(painter, x1, y, label, Qt::black, OUTLINE);
    drawParallaxController(painter, x1, y, label, Qt::white, FOREGROUND);
    painter.end();
}
