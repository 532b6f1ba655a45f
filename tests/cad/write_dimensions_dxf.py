# Writes a DXF file with dimensions and a leader made by ezdxf (an independent writer) and prints
# ezdxf's measurement of every dimension, one line each, in file order.
import sys

import ezdxf

doc = ezdxf.new("R2000", setup=True)
msp = doc.modelspace()
msp.add_aligned_dim(p1=(0, 0), p2=(30, 40), distance=10).render()
msp.add_linear_dim(base=(0, -20), p1=(0, 0), p2=(100, 50), angle=0).render()
msp.add_linear_dim(base=(130, 0), p1=(0, 0), p2=(100, 50), angle=90).render()
msp.add_angular_dim_2l(base=(5, 5), line1=((0, 0), (10, 0)), line2=((0, 0), (0, 10))).render()
msp.add_angular_dim_2l(base=(-5, -5), line1=((0, 0), (10, 0)), line2=((0, 0), (0, 10))).render()
msp.add_leader([(0, 0), (10, 0), (15, 5)])
doc.saveas(sys.argv[1])
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    if e.dxftype() == "DIMENSION":
        print(round(e.get_measurement(), 9))
