[Allgemein]
Kopiermodus=0
