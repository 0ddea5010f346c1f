// The start-up tests' probe (tests/startup/ShownTextsProbe.cpp) for the
// Windows program, which has no LD_PRELOAD: built into a generic plugin that
// Qt loads when QT_QPA_GENERIC_PLUGINS names it, so that the program started
// the real way under wine still reports what it shows. Loading the library
// starts the probe; the plugin object itself does nothing.

#include <QGenericPlugin>

class ShownTextsProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ShownTextsProbePlugin.json")

public:
    QObject *create(const QString &, const QString &) override { return new QObject(this); }
};

#include "ShownTextsProbePlugin.moc"
