[Allgemein]
Kopiermodus=9
