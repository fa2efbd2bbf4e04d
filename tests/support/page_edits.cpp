// Page edits as a user makes them, and what the board pages show.
#include "support/page_edits.h"

#include "sim/simulated_instrument.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

// Searches the page's whole subtree, so widgets nested in containers are found too. widgetsShown
// and the second pass of copyPage both walk this list, so a widget without a name takes part in
// neither.
QList<QWidget *> formWidgets(QWidget *page)
{
    QList<QWidget *> named;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        // Qt names some inner parts itself, such as a spin box's "qt_spinbox_lineedit", so testing
        // for an empty name alone would let them in.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            named.append(widget);
    }
    return named;
}

QList<QWidget *> boardPages(const ConfiguratorForm &form)
{
    return {form.Tab_Main,  form.Tab_Gas,   form.Tab_Alphasense, form.Tab_PumpA,
            form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD};
}

// A group's position in this list is the number GroupOf returns, so the two must change together.
QList<QList<QWidget *>> pageGroups(const ConfiguratorForm &form)
{
    return {{form.Tab_Main},
            {form.Tab_Gas, form.Tab_Alphasense},
            {form.Tab_PumpA},
            {form.Tab_PumpB},
            {form.Tab_PumpC, form.Tab_PumpD}};
}

// The high byte picks the group, and under 0x80 the low four bits decide further: 0x0040 gives 0,
// 0x8012 would give 2 (pump A's page) and 0x8013 would give 3. Any other high byte falls to 4, the
// page pair of pumps C and D.
int GroupOf(quint16 id)
{
    switch (id >> 8) {
    case 0x00:
        return 0;
    case 0x40:
        return 1;
    case 0x80:
        return (id & 0x0F) == 2 ? 2 : 3;
    default:
        return 4;
    }
}

// Entries are keyed by object name alone, so names must be unique across the board pages: a
// repeated one would keep only the later page's entry.
QMap<QString, QString> widgetsShown(const ConfiguratorForm &form)
{
    QMap<QString, QString> shown;
    for (QWidget *page : boardPages(form)) {
        for (QWidget *widget : formWidgets(page)) {
            QString value;
            // What matches no branch, such as a label or a plain push button, is left out. Dates
            // are compared in UTC, and a combo box counts with index and text, so a changed list
            // under the same index still shows.
            if (auto *box = qobject_cast<QDoubleSpinBox *>(widget))
                value = QString::number(box->value(), 'f', box->decimals());
            else if (auto *box = qobject_cast<QSpinBox *>(widget))
                value = QString::number(box->value());
            else if (auto *edit = qobject_cast<QDateTimeEdit *>(widget))
                value = edit->dateTime().toUTC().toString(Qt::ISODate);
            else if (auto *box = qobject_cast<QComboBox *>(widget))
                value = QString("%1 %2").arg(box->currentIndex()).arg(box->currentText());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget);
                     button && button->isCheckable())
                value = button->isChecked() ? "checked" : "unchecked";
            else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                value = edit->text();
            else
                continue;
            // The running clock is no configuration.
            if (widget->objectName() == "utcText" || widget->objectName() == "localText")
                continue;
            // isVisibleTo asks whether the widget would show if its page did, so pages behind the
            // current tab do not read as hidden.
            shown[widget->objectName()] = value + (widget->isEnabled() ? "" : " (disabled)") +
                                          (widget->isVisibleTo(page) ? "" : " (hidden)");
        }
    }
    return shown;
}

QStringList differingWidgets(const QMap<QString, QString> &first,
                             const QMap<QString, QString> &second)
{
    QStringList differences;
    // Only names in `first` are looked up; one that `second` lacks compares as empty text.
    for (auto it = first.begin(); it != first.end(); ++it) {
        if (second.value(it.key()) != it.value())
            differences += it.key() + ": " + it.value() + " then " + second.value(it.key());
    }
    return differences;
}

void copyPage(QWidget *fromPage, QWidget *toPage)
{
    // Choices that preset other widgets (the SEN55 mode presets its logging
    // boxes) come first, as a user makes them before fine-tuning.
    for (QComboBox *source : fromPage->findChildren<QComboBox *>())
        toPage->findChild<QComboBox *>(source->objectName())
            ->setCurrentIndex(source->currentIndex());
    for (QWidget *source : formWidgets(fromPage)) {
        QWidget *target = toPage->findChild<QWidget *>(source->objectName());
        if (!target)
            continue;
        // The casts rely on a name meaning the same widget type on both pages. Combo boxes match
        // no branch, being set already. Unchecking the chosen radio button of an exclusive group
        // has no effect; checking the source's choice is what releases it.
        if (auto *box = qobject_cast<QDoubleSpinBox *>(source))
            static_cast<QDoubleSpinBox *>(target)->setValue(box->value());
        else if (auto *box = qobject_cast<QSpinBox *>(source))
            static_cast<QSpinBox *>(target)->setValue(box->value());
        else if (auto *edit = qobject_cast<QDateTimeEdit *>(source))
            static_cast<QDateTimeEdit *>(target)->setDateTime(edit->dateTime());
        else if (auto *button = qobject_cast<QAbstractButton *>(source);
                 button && button->isCheckable())
            static_cast<QAbstractButton *>(target)->setChecked(button->isChecked());
        else if (auto *edit = qobject_cast<QLineEdit *>(source); edit && edit->isEnabled())
            static_cast<QLineEdit *>(target)->setText(edit->text());
        // Comes after the setters, whose signals may themselves enable or disable widgets.
        target->setEnabled(source->isEnabled());
    }
}

void clickShownOptions(const ConfiguratorForm &form, QRandomGenerator &choice)
{
    QList<QAbstractButton *> options = {form.nextPowerOn, form.alwaysPowerOn, form.specificTime};
    for (QWidget *page : {form.Tab_PumpA, form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD}) {
        const QString pump = page->objectName().right(1);
        for (const char *option :
             {"SampleStart", "DelayedStart", "SpecificDateTime", "FullSample", "PartialSample"})
            options += page->findChild<QRadioButton *>("pump" + pump + option);
    }
    for (QAbstractButton *option : options) {
        // click() emits clicked even on an option already checked, which setChecked would not. The
        // draw comes last in the condition, so how many draws are used depends on the form's
        // state.
        if (option->isChecked() && option->isEnabled() && choice.bounded(2) == 0)
            option->click();
    }
}

QList<SpanPart> editableSpanParts(const ConfiguratorForm &form)
{
    QList<SpanPart> parts;
    const QList<QSpinBox *> duration = {form.durationDays, form.durationHours,
                                        form.durationMinutes};
    // Byte offsets within a four-byte span: days take two bytes at 0, hours one at 2, minutes one
    // at 3.
    const int offsets[] = {0, 2, 3};
    // The sample duration follows a two-byte start code and a four-byte date, hence 6: days lie at
    // 6, hours at 8, minutes at 9.
    for (int part = 0; part < 3; ++part)
        parts += {duration[part], 0x0040, 6 + offsets[part], part == 0 ? 2 : 1, false};
    for (QWidget *page : {form.Tab_PumpA, form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD}) {
        const QChar pump = page->objectName().back();
        const char *units[] = {"Days", "Hours", "Minutes"};
        for (int part = 0; part < 3; ++part) {
            const int width = part == 0 ? 2 : 1;
            // The delay fills the first four bytes of the start record and the date the last four,
            // so only these parts set clearsDate.
            parts += {page->findChild<QSpinBox *>(QString("pump%1Delay%2").arg(pump, units[part])),
                      Sim::pumpParameterId(pump, Pump::Start), offsets[part], width, true};
            parts +=
                {page->findChild<QSpinBox *>(QString("pump%1Duration%2").arg(pump, units[part])),
                 Sim::pumpParameterId(pump, Pump::Duration), offsets[part], width, false};
        }
    }
    QList<SpanPart> editable;
    for (const SpanPart &part : parts) {
        // Reflects the enabled state at this moment; a later click on an option can make the list
        // stale.
        if (part.box->isEnabled())
            editable += part;
    }
    return editable;
}
