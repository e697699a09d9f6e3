// vortane-benchchart: a PNG chart of what a tick and a frame's draw submission cost against the
// number of enemies on the field, from the tick benchmark's CSV (wave,enemies,tick_us,draw_us),
// and beside it, given the demo's list of pass intervals (milliseconds, one a line), how long
// each frame of a real game took (a pass that holds a blocking fade left out).
// usage: vortane-benchchart FIGURES.csv CHART.png [INTERVALS.txt]
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads its input files in full before drawing, then lays one or two panels of equal size side by
// side on a single cairo image and writes it out. Each panel works out its ranges, builds a Chart
// from them, and draws the axes first so that the data lies over the grid. The Chart holds the
// mapping from data to pixels and draws through the context that main creates and destroys. The
// readers report failure when no usable value remains, and the panels rely on that: they take the
// last element without checking.
constexpr int chartWidth = 900;
constexpr int chartHeight = 560;
// The wide right margin holds the colour key, which starts 20 pixels past the plot.
constexpr double marginLeft = 80, marginRight = 220, marginTop = 50, marginBottom = 60;
constexpr double frameBudgetUs = 1e6 / 60.0;
constexpr double labelSpacing = 70; // pixels between two wave labels

// The goals the figures are held to: a tick and its draw at wave 200 and at wave 1000.
struct Goal {
    int wave;
    double us;
};
constexpr Goal goals[] = {{200, 1000.0}, {1000, 5000.0}};

struct Row {
    int wave;
    double enemies, tickUs, drawUs;
};

struct Colour {
    double r, g, b;
};
constexpr Colour tickColour{0.20, 0.55, 0.95};
constexpr Colour drawColour{0.95, 0.55, 0.15};
constexpr Colour totalColour{0.85, 0.85, 0.90};
constexpr Colour goalColour{0.95, 0.25, 0.35};
constexpr Colour intervalColour{0.35, 0.85, 0.55};
constexpr double intervalGoalMs = 18.0; // the 99th percentile's ceiling
// A pass this long holds a blocking fade (fifty frames of its own): it is no frame interval.
constexpr double blockingPassMs = 500.0;
constexpr double intervalScale = 2.5; // the plot reaches this far above the p99 or its goal

struct Titles {
    const char *x, *y, *top;
};

// Commas become spaces so that stream extraction can split the fields. A line that does not yield
// four numbers is skipped, and a file that cannot be opened fails at the header.
bool readRows(const char* path, std::vector<Row>& rows) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return false; // the header
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        Row row{};
        if (fields >> row.wave >> row.enemies >> row.tickUs >> row.drawUs) rows.push_back(row);
    }
    // The order matters twice: the series join their points in it, and the tick panel takes the
    // last row as the one with the most enemies.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.enemies < b.enemies; });
    return !rows.empty();
}

// A round step for about six grid lines over the range.
double niceStep(double range) {
    // The range must be above zero for the logarithm to be finite. A range of 5250 gives a raw
    // step of 875 and a magnitude of 100; 100, 200, 250 and 500 are all too small, so the step
    // becomes 1000.
    const double raw = range / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0})
        if (raw <= factor * magnitude) return factor * magnitude;
    return 10.0 * magnitude;
}

// Scales data to the plot area and draws on it. Both scales are fixed at construction, so whatever
// shares a panel has to be measured before its Chart is built.
class Chart {
  public:
    // Both axes end on a whole number of steps, so the last grid line falls on the plot's edge:
    // 5250 with a step of 1000 gives an axis up to 6000.
    Chart(cairo_t* context, double maxEnemies, double maxUs)
        : cr(context), xStep(niceStep(maxEnemies)), yStep(niceStep(maxUs)),
          xMax(std::ceil(maxEnemies / xStep) * xStep), yMax(std::ceil(maxUs / yStep) * yStep) {}

    double px(double enemies) const { return marginLeft + enemies / xMax * plotWidth(); }
    // Pixels count downwards, so the value is taken off the bottom edge. On an axis up to 6000,
    // the value 0 lies at pixel 500, 1000 at 425 and 6000 at 50.
    double py(double us) const { return marginTop + plotHeight() - us / yMax * plotHeight(); }

    void axes(const Titles& titles) const {
        cairo_set_line_width(cr, 1.0);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12);
        // The small tolerance keeps the last grid line when repeated addition lands a hair above
        // the maximum.
        for (double v = 0; v <= xMax + 1e-9; v += xStep) {
            gridLine(px(v), marginTop, px(v), marginTop + plotHeight());
            label(px(v), marginTop + plotHeight() + 18, std::to_string(static_cast<int>(v)), 0.5);
        }
        for (double v = 0; v <= yMax + 1e-9; v += yStep) {
            gridLine(marginLeft, py(v), marginLeft + plotWidth(), py(v));
            label(marginLeft - 8, py(v) + 4, std::to_string(static_cast<int>(v)), 1.0);
        }
        label(marginLeft + plotWidth() / 2, chartHeight - 15, titles.x, 0.5);
        // The origin moves to the middle of the plot's height and turns a quarter, so the title
        // reads upwards and is centred there. The restore puts the upright coordinates back for
        // the top title.
        cairo_save(cr);
        cairo_translate(cr, 22, marginTop + plotHeight() / 2);
        cairo_rotate(cr, -M_PI / 2);
        label(0, 0, titles.y, 0.5);
        cairo_restore(cr);
        cairo_set_font_size(cr, 16);
        label(marginLeft, 30, titles.top, 0.0);
    }

    // Values one after another, x their running sum (each frame at the time it ended).
    // Values above the plot are cut off at its top.
    void trace(const std::vector<double>& values, Colour colour) const {
        // The clip holds until the restore; without that pair, later labels and key entries
        // outside the plot would be cut away.
        cairo_save(cr);
        cairo_rectangle(cr, marginLeft, marginTop, plotWidth(), plotHeight());
        cairo_clip(cr);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr, 1.0);
        double at = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The sum is in milliseconds and the axis in seconds, hence the division below: frames
            // of 16 and 17 ms are drawn at 0.016 and 0.033 s.
            at += values[i];
            if (i == 0)
                cairo_move_to(cr, px(at / 1000.0), py(values[i]));
            else
                cairo_line_to(cr, px(at / 1000.0), py(values[i]));
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // A level across the whole plot, named at its right end.
    // anchor 0 names it at its left end, 1 at its right.
    void level(double value, const std::string& text, Colour colour, double anchor) const {
        // A level above the axis is left out. When the longest interval is 12 ms the axis ends at
        // 12, so neither the 60 Hz line nor the 18 ms goal appears.
        if (value > yMax) return;
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, marginLeft, py(value));
        cairo_line_to(cr, marginLeft + plotWidth(), py(value));
        cairo_stroke(cr);
        cairo_set_font_size(cr, 11);
        // The anchor sets both the place along the line and the alignment of the text, so at 0 or
        // 1 the name starts or ends flush with the line's end.
        label(marginLeft + anchor * plotWidth(), py(value) - 6, text, anchor);
    }

    // The function passed in picks which figure of a row is drawn, so the same rows serve all
    // three curves. The line goes down first and the dots over it.
    void series(const std::vector<Row>& rows, double (*value)(const Row&), Colour colour, bool waves) const {
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr, 2.5);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double x = px(rows[i].enemies), y = py(value(rows[i]));
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        cairo_set_font_size(cr, 11);
        // Starts far enough left that the first point has room for its label: the plot begins at
        // pixel 80, which is 150 away from this.
        double lastLabelled = -labelSpacing;
        for (const Row& row : rows) {
            cairo_arc(cr, px(row.enemies), py(value(row)), 4, 0, 2 * M_PI);
            cairo_fill(cr);
            // Crowded points at the low end keep only the labels that have room.
            if (!waves || px(row.enemies) - lastLabelled < labelSpacing) continue;
            label(px(row.enemies) - 6, py(value(row)) - 10, "wave " + std::to_string(row.wave), 1.0);
            lastLabelled = px(row.enemies);
        }
    }

    // A goal is a ceiling at the wave it names: a red bar the total must stay under.
    void goal(const std::vector<Row>& rows, Goal g) const {
        // The axis counts enemies, not waves, so the goal needs a row of its wave to find its
        // place. Without such a row no bar is drawn.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.wave == g.wave; });
        if (row == rows.end() || g.us > yMax) return;
        cairo_set_source_rgb(cr, goalColour.r, goalColour.g, goalColour.b);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, px(row->enemies) - 14, py(g.us));
        cairo_line_to(cr, px(row->enemies) + 14, py(g.us));
        cairo_stroke(cr);
        cairo_set_font_size(cr, 11);
        label(px(row->enemies) + 14, py(g.us) - 8, "goal at wave " + std::to_string(g.wave), 1.0);
    }

    // Lines are 22 pixels apart and counted from 0; a number left out leaves a gap in the key.
    void key(int line, const std::string& text, Colour colour) const {
        const double x = marginLeft + plotWidth() + 20, y = marginTop + 20 + line * 22;
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_rectangle(cr, x, y - 9, 18, 10);
        cairo_fill(cr);
        cairo_set_font_size(cr, 12);
        label(x + 26, y, text, 0.0);
    }

    // The anchor is the share of the text's width that lies left of x: 0 starts there, 0.5 centres
    // and 1 ends there. A text 40 pixels wide at 0.5 starts 20 pixels before x.
    void label(double x, double y, const std::string& text, double anchor) const {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // The caller's colour has to survive the label, since series goes on filling dots with it
        // between labels.
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
        cairo_move_to(cr, x - extents.x_advance * anchor, y);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
    }

  private:
    // With the present margins the plot is 600 pixels wide and 450 high.
    static double plotWidth() { return chartWidth - marginLeft - marginRight; }
    static double plotHeight() { return chartHeight - marginTop - marginBottom; }

    // Sets its own colour but takes the line width from axes.
    void gridLine(double x1, double y1, double x2, double y2) const {
        cairo_set_source_rgb(cr, 0.28, 0.28, 0.36);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_stroke(cr);
    }

    cairo_t* cr;
    // The steps must stay declared before the maxima: members are initialised in this order, and
    // each maximum is computed from its step.
    double xStep, yStep, xMax, yMax;
};

double tickOf(const Row& r) {
    return r.tickUs;
}
double drawOf(const Row& r) {
    return r.drawUs;
}
double totalOf(const Row& r) {
    return r.tickUs + r.drawUs;
}

// Reading stops at the first thing that is not a number. A file holding nothing but blocking
// passes counts as a failure too, because no interval is left to draw.
bool readIntervals(const char* path, std::vector<double>& intervals) {
    std::ifstream in(path);
    double ms = 0;
    while (in >> ms)
        if (ms < blockingPassMs) intervals.push_back(ms);
    return !intervals.empty();
}

void tickPanel(cairo_t* cr, const std::vector<Row>& rows) {
    double maxUs = 0;
    for (const Row& row : rows)
        maxUs = std::max(maxUs, totalOf(row));
    // The axis reaches at least 5 percent above the highest goal, here 5250, so the goal bars are
    // inside the plot even when the measured figures are tiny.
    for (const Goal& g : goals)
        maxUs = std::max(maxUs, g.us * 1.05);
    const Chart chart(cr, rows.back().enemies, maxUs);
    chart.axes({"enemies on the field", "microseconds per frame (headless)",
                "Vortane: one tick and one frame's draw submission"});
    chart.series(rows, totalOf, totalColour, true);
    chart.series(rows, tickOf, tickColour, false);
    chart.series(rows, drawOf, drawColour, false);
    for (const Goal& g : goals)
        chart.goal(rows, g);
    chart.key(0, "tick + draw", totalColour);
    chart.key(1, "tick", tickColour);
    chart.key(2, "draw submission", drawColour);
    chart.key(3, "goal", goalColour);
    const double worst = totalOf(*std::max_element(
        rows.begin(), rows.end(), [](const Row& a, const Row& b) { return totalOf(a) < totalOf(b); }));
    char share[64];
    // The share is taken of one frame at 60 Hz: a worst total of 2500 microseconds is shown as
    // 15.0%.
    std::snprintf(share, sizeof share, "worst: %.1f%% of 16.7 ms", 100.0 * worst / frameBudgetUs);
    chart.key(5, share, totalColour);
}

void intervalPanel(cairo_t* cr, const std::vector<double>& intervals) {
    // Sorted as a copy, because the trace needs the intervals in the order they were played.
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    // With 200 intervals this picks index 198, the second longest.
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    double seconds = 0;
    for (const double ms : intervals)
        seconds += ms / 1000.0;
    // One long hitch must not flatten the rest of the curve. With a p99 of 17 ms and a longest
    // frame of 120, the range is 18 times 2.5, or 45, which the axis rounds up to 50; the key
    // still gives the true maximum.
    const Chart chart(cr, seconds, std::min(sorted.back(), std::max(p99, intervalGoalMs) * intervalScale));
    chart.axes(
        {"seconds of play", "milliseconds per frame (real kit)", "Vortane: frame intervals of a game"});
    chart.trace(intervals, intervalColour);
    chart.level(frameBudgetUs / 1000.0, "60 Hz", totalColour, 0.0);
    chart.level(intervalGoalMs, "p99 goal", goalColour, 1.0);
    char text[64];
    chart.key(0, "frame interval", intervalColour);
    std::snprintf(text, sizeof text, "p99 %.1f ms, max %.1f ms", p99, sorted.back());
    chart.key(1, text, intervalColour);
    // This is the mean rate over the kept intervals: 600 of them lasting 10 seconds in all give
    // 60.00.
    std::snprintf(text, sizeof text, "%.2f frames a second", static_cast<double>(intervals.size()) / seconds);
    chart.key(2, text, intervalColour);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Row> rows;
    std::vector<double> intervals;
    // The count is tested first, so the arguments are read only when they are there. Bad usage and
    // files without usable rows both end with code 2, before any image is made.
    if ((argc != 3 && argc != 4) || !readRows(argv[1], rows) ||
        (argc == 4 && !readIntervals(argv[3], intervals))) {
        std::fprintf(stderr,
                     "usage: vortane-benchchart FIGURES.csv CHART.png [INTERVALS.txt] (files with rows)\n");
        return 2;
    }
    const int panels = intervals.empty() ? 1 : 2;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, chartWidth * panels, chartHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.07, 0.07, 0.12);
    cairo_paint(cr);
    tickPanel(cr, rows);
    if (!intervals.empty()) {
        // Moving the origin one panel to the right lets the second panel use the same coordinates
        // as the first.
        cairo_translate(cr, chartWidth, 0);
        intervalPanel(cr, intervals);
    }
    // The status is kept because the surface is released before it is examined. A surface that
    // cairo failed to create also reports its error here.
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "vortane-benchchart: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
