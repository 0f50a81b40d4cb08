// Stand-in for src/State/TindrelAppearanceSettings.h: the titles go through a file-local tr()
// that translates in the "Tindrel" context.
class TindrelDisplayMode {
    Q_DECLARE_TR_FUNCTIONS(Tindrel)
};
class TindrelBackgroundStyle {
    Q_DECLARE_TR_FUNCTIONS(Tindrel)
};
class TindrelAccent {
    Q_DECLARE_TR_FUNCTIONS(Tindrel)
};
