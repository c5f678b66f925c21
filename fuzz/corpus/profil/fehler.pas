[Quellordner]
Q0=/a
Q0Check=x
P0=#00zz
[Optionen]
KopierversucheRegeln=1,2,3,0,5,6,7
