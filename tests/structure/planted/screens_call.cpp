// A planted engine's source for the symbol wall's test: it calls a function
// of the project's screens through a declaration of its own, with no header
// of theirs, as no engine may.
namespace qmv::shared {
void installScreenServices();
}

void plantedInstall()
{
    qmv::shared::installScreenServices();
}
