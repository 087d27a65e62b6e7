// Classic geometry of the complex controls and their hit tests.
#include "style/ClassicPainting.h"
#include "style/VeltrinStyle.h"

#include <QStyleOption>
#include <QWidget>

namespace Veltrin::Style {

namespace {

// A span [a, b] along the control's orientation as a rectangle of the control.
QRect alongRect(const QRect& r, Qt::Orientation orientation, int a, int b)
{
    // Both ends are inclusive offsets from the start of the rect, so 3 to 5 is three pixels long.
    // A reversed span, as on a bar too short for its parts, becomes a null rect instead of one
    // with a negative size.
    if (b < a)
        return QRect();
    if (orientation == Qt::Horizontal)
        return QRect(r.left() + a, r.top(), b - a + 1, r.height());
    return QRect(r.left(), r.top() + a, r.width(), b - a + 1);
}

} // namespace

// Works out the rectangles in left-to-right terms and, for spin box, combo box and scroll bar,
// mirrors them through visualRect at the end. Leaving the switch with break, as on a mismatched
// option type, hands the request to QCommonStyle; sub-controls not handled here go there too.
// Painting and hit testing both depend on these numbers agreeing.
QRect VeltrinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                   const QWidget* widget) const
{
    const double s = m_scale;
    switch (control) {
    case CC_SpinBox: {
        if (!isOption(option, QStyleOption::SO_SpinBox))
            break;
        const auto* spin = static_cast<const QStyleOptionSpinBox*>(option);
        const QRect& r = option->rect;
        // Setting the lowest bit makes the width odd, which gives the button a middle column: 18
        // becomes 19 at scale 1, while 27 at scale 1.5 stays.
        const int bw = int(18 * s) | 1;
        const int fw = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 1;
        // The down button takes what the halving leaves over, so no row is lost: a height of 23
        // gives 11 above and 12 below.
        const int half = r.height() / 2;
        const bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
        QRect result;
        switch (subControl) {
        case SC_SpinBoxUp:
            if (buttons)
                result = QRect(r.right() - bw + 1, r.top(), bw, half);
            break;
        case SC_SpinBoxDown:
            if (buttons)
                result = QRect(r.right() - bw + 1, r.top() + half, bw, r.height() - half);
            break;
        // The buttons touch the right edge, so the field stops at their width there; without
        // buttons it keeps the plain frame inset.
        case SC_SpinBoxEditField: result = r.adjusted(fw, fw, -(buttons ? bw : fw), -fw); break;
        case SC_SpinBoxFrame: result = r; break;
        default: return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        // An empty result, such as a button that is switched off, is returned untouched, since
        // mirroring would give it a position.
        return result.isEmpty() ? result : visualRect(option->direction, r, result);
    }
    case CC_ComboBox: {
        if (!isOption(option, QStyleOption::SO_ComboBox))
            break;
        const QRect& r = option->rect;
        const int bw = int(19 * s) | 1;
        const int fw = pixelMetric(PM_DefaultFrameWidth);
        QRect result;
        switch (subControl) {
        // The right inset counts both the arrow and a frame width. In a box 100 wide with a frame
        // of 2 and an arrow of 19, the field covers 2 to 78 and the arrow 81 to 99.
        case SC_ComboBoxEditField: result = r.adjusted(fw, fw, -(bw + fw), -fw); break;
        case SC_ComboBoxArrow: result = QRect(r.right() - bw + 1, r.top(), bw, r.height()); break;
        default: return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        return result.isEmpty() ? result : visualRect(option->direction, r, result);
    }
    case CC_ScrollBar: {
        if (!isOption(option, QStyleOption::SO_Slider))
            break;
        const auto* bar = static_cast<const QStyleOptionSlider*>(option);
        const QRect& r = option->rect;
        const int ext = pixelMetric(PM_ScrollBarExtent, option, widget);
        const int sliderMin = pixelMetric(PM_ScrollBarSliderMin, option, widget);
        // For this shape the end button starts one pixel earlier and the page area before it ends
        // one pixel earlier, so the two still meet without overlapping.
        const int over = widgetShape(widget) == QLatin1String("ScrollOver") ? 1 : 0;
        const int length = bar->orientation == Qt::Horizontal ? r.width() : r.height();
        // Space left between the two end buttons, held at 0 when the bar is shorter than both
        // together.
        const int maxlen = std::max(0, length - 2 * ext);
        // Signed 64-bit arithmetic: large page steps on long bars do not wrap.
        int len = maxlen;
        // With nothing to scroll the slider keeps the whole groove. Otherwise its share is page /
        // (range + page): a groove of 160, a range of 100 and a page of 25 give 160 * 25 / 125 =
        // 32.
        if (bar->maximum != bar->minimum) {
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            const qint64 denominator = range + bar->pageStep;
            qint64 l = denominator > 0 ? qint64(maxlen) * bar->pageStep / denominator : maxlen;
            // Small results, and all results for a huge range, are raised to the minimum length.
            // The clamp below then cuts that back if the groove is shorter still.
            if (l <= sliderMin || range >= 0x40000000)
                l = sliderMin;
            len = int(std::min<qint64>(std::max<qint64>(l, 0), maxlen));
        }
        // The value is mapped onto the groove left free by the slider. With buttons of 20, a
        // groove of 160, a slider of 32 and a value halfway along, the start is 20 + 64 = 84.
        const int start = ext + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, maxlen - len,
                                                        bar->upsideDown);
        const bool enabled = bar->state & State_Enabled;
        // The page areas meet under the slider's centre, not at its edges: a slider from 84 to 115
        // splits them at 100. They therefore overlap the slider, and a hit test has to ask for the
        // slider first. On a disabled bar they meet in the middle of the bar.
        const int mid = enabled ? start + len / 2 : length / 2;
        QRect result;
        switch (subControl) {
        case SC_ScrollBarSubLine: result = alongRect(r, bar->orientation, 0, ext - 1); break;
        case SC_ScrollBarAddLine: result = alongRect(r, bar->orientation, length - ext - over, length - 1); break;
        case SC_ScrollBarSubPage: result = alongRect(r, bar->orientation, ext, mid - 1); break;
        case SC_ScrollBarAddPage: result = alongRect(r, bar->orientation, mid, length - 1 - ext - over); break;
        case SC_ScrollBarSlider:
            // A disabled bar has no slider, so the result stays null and no point can hit it.
            if (enabled)
                result = alongRect(r, bar->orientation, start, start + len - 1);
            break;
        case SC_ScrollBarGroove: result = alongRect(r, bar->orientation, ext, length - 1 - ext); break;
        default: return QCommonStyle::subControlRect(control, option, subControl, widget);
        }
        return result.isEmpty() ? result : visualRect(option->direction, r, result);
    }
    case CC_Slider: {
        if (!isOption(option, QStyleOption::SO_Slider))
            break;
        const auto* slider = static_cast<const QStyleOptionSlider*>(option);
        if (subControl != SC_SliderGroove && subControl != SC_SliderHandle)
            break;
        const QRect& r = option->rect;
        const int co = pixelMetric(PM_SliderControlThickness, option, widget);
        const int th = pixelMetric(PM_SliderThickness, option, widget);
        // Centres the groove across the handle: thicknesses of 20 and 8 give an offset of 6.
        const int t = (th - co) / 2;
        const int tick = pixelMetric(PM_SliderTickmarkOffset, option, widget);
        const QSize hint = sizeFromContents(CT_Slider, option, r.size(), widget);
        const bool horizontal = slider->orientation == Qt::Horizontal;
        int across = horizontal ? r.top() : r.left();
        const int extent = horizontal ? r.height() : r.width();
        const int hintExtent = horizontal ? hint.height() : hint.width();
        // Centres the slider only in space beyond its size hint. A surplus of one pixel would
        // halve to 0 anyway, and a widget smaller than its hint must not get a negative shift.
        if (extent >= hintExtent + 2)
            across += (extent - hintExtent) / 2;
        if (subControl == SC_SliderGroove) {
            // Room for tick marks replaces the centring offset. With ticks at 10, thicknesses of
            // 20 and 8 put the groove at 10 and the handle at 10 - 6 = 4, so their centres still
            // coincide.
            const int offset = tick != 0 ? tick : t;
            return horizontal ? QRect(r.left(), across + offset, r.width(), co)
                              : QRect(across + offset, r.top(), co, r.height());
        }
        const int len = pixelMetric(PM_SliderLength, option, widget);
        // The result is returned without visualRect, so a reversed direction comes solely from the
        // upsideDown flag.
        const int pos =
            sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition,
                                    pixelMetric(PM_SliderSpaceAvailable, option, widget), slider->upsideDown);
        const int offset = tick > 0 ? tick - t : 0;
        return horizontal ? QRect(r.left() + pos, across + offset, len, th)
                          : QRect(across + offset, r.top() + pos, th, len);
    }
    case CC_GroupBox: {
        if (!isOption(option, QStyleOption::SO_GroupBox))
            break;
        const auto* box = static_cast<const QStyleOptionGroupBox*>(option);
        const QRect& r = option->rect;
        const bool checkable = box->subControls & SC_GroupBoxCheckBox;
        switch (subControl) {
        case SC_GroupBoxCheckBox:
        case SC_GroupBoxLabel: {
            // The title is measured in the heavier weight; measuring the regular font could make
            // the label too narrow for its text.
            QFont bold = widget ? widget->font() : QFont();
            bold.setWeight(75);
            const QFontMetrics fm(bold);
            const int fh = fm.height();
            const QSize ts = fm.size(Qt::TextShowMnemonic, box->text + QLatin1Char(' '));
            const int margin = int(8 * s);
            const QRect band(r.left() + margin, r.top(), r.width() - 2 * margin, fh);
            const int iw = pixelMetric(PM_IndicatorWidth, option, widget);
            const int ih = pixelMetric(PM_IndicatorHeight, option, widget);
            const int cw = iw + pixelMetric(PM_CheckBoxLabelSpacing, option, widget) - 1;
            // Check box and text are aligned as one unit within the inset band. alignedRect
            // already allows for the layout direction, so the parts below are placed by hand and
            // not mirrored again.
            const QRect aligned = alignedRect(option->direction, box->textAlignment,
                                              QSize(ts.width() + (checkable ? cw : 0), fh), band);
            if (!checkable)
                return aligned;
            const bool rtl = option->direction == Qt::RightToLeft;
            if (subControl == SC_GroupBoxCheckBox)
                return QRect(rtl ? aligned.right() + 1 - iw : aligned.left(), aligned.top() + (fh - ih) / 2, iw, ih);
            QRect label = aligned;
            if (rtl)
                label.setRight(label.right() - cw);
            else {
                // Moves the label two pixels towards the check box without changing its width: the
                // left edge gains cw - 2 and the right edge loses 2, which leaves exactly the
                // measured text width.
                label.setLeft(label.left() + cw - 2);
                label.setRight(label.right() - 2);
            }
            return label;
        }
        case SC_GroupBoxFrame:
        case SC_GroupBoxContents: {
            // A checkable box without text still needs the title row for its check box.
            const bool titled = !box->text.isEmpty() || checkable;
            const int fh = option->fontMetrics.height();
            int top = 0;
            if (titled) {
                const int align = styleHint(SH_GroupBox_TextLabelVerticalAlignment, option, widget);
                // The frame's top edge runs through the middle of the title, below it, or along
                // the top of the control. A font height of 16 gives 8, 16 or 0.
                top = (align & Qt::AlignVCenter) ? fh / 2 : (align & Qt::AlignTop) ? fh : 0;
            }
            QRect frame = r;
            frame.setTop(r.top() + top);
            if (subControl == SC_GroupBoxFrame)
                return frame;
            const bool flat = box->features & QStyleOptionFrame::Flat;
            const bool q3 = widget && widget->inherits("Q3GroupBox");
            const int fw = flat || q3 ? 0 : pixelMetric(PM_DefaultFrameWidth, option, widget);
            QRect contents = frame.adjusted(fw, 0, -fw, -fw);
            // Replaces the top taken from the frame. The contents start below the full title row
            // wherever the frame begins: a font height of 16 and a frame of 2 give 18, even when
            // the frame starts at 8.
            contents.setTop(r.top() + (titled ? fh : 0) + fw);
            return contents;
        }
        default: break;
        }
        break;
    }
    default: break;
    }
    return QCommonStyle::subControlRect(control, option, subControl, widget);
}

// Asks for the movable part first, because it overlaps the groove or page areas and would
// otherwise lose the click to them. Whatever matches nothing here, including every other control,
// is decided by QCommonStyle.
QStyle::SubControl VeltrinStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                       const QPoint& point, const QWidget* widget) const
{
    if (control == CC_ScrollBar && isOption(option, QStyleOption::SO_Slider)) {
        if (subControlRect(control, option, SC_ScrollBarSlider, widget).contains(point))
            return SC_ScrollBarSlider;
    } else if (control == CC_Slider && isOption(option, QStyleOption::SO_Slider)) {
        const QRect handle = subControlRect(control, option, SC_SliderHandle, widget);
        if (handle.isValid() && handle.contains(point))
            return SC_SliderHandle;
        const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
        if (groove.isValid() && groove.contains(point))
            return SC_SliderGroove;
    }
    return QCommonStyle::hitTestComplexControl(control, option, point, widget);
}

} // namespace Veltrin::Style
